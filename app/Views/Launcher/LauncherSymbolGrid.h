#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vocapel {

// The symbol picker's grid: ten 32-point cells a row, 4 points apart, each a symbol on the
// surface colour in a thin frame; the card's own symbol is framed in the accent. Only the
// cells in view are drawn; hovering a cell shows its name.
class LauncherSymbolGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int columns = 10;
    static constexpr int cellSide = 32;
    static constexpr int spacing = 4;

    explicit LauncherSymbolGrid(QWidget* parent = nullptr);

    void setSymbols(const QStringList& symbols);
    const QStringList& symbols() const { return m_symbols; }
    // The name framed as the card's (exact text).
    void setCurrent(const QString& symbol);
    const QString& current() const { return m_current; }
    QRect cellRect(qsizetype index) const;
    // The cell under `point`; -1 for none.
    qsizetype indexAt(const QPoint& point) const;

    QSize sizeHint() const override;

signals:
    void symbolChosen(const QString& symbol);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList m_symbols;
    QString m_current;
};

} // namespace vocapel
