#pragma once

#include <QAbstractButton>

namespace vocapel {

// A 32 × 32 toolbar button of the annotation editor showing one symbol, 13 points times
// the text zoom it is built at; the box keeps its size. The current one (a chosen tool)
// sits on the soft accent in the accent's text colour; the others draw in the text colour,
// in the secondary colour while disabled. The title is the tooltip and the accessible name.
class ScreenshotEditorSymbolButton final : public QAbstractButton {
    Q_OBJECT

public:
    ScreenshotEditorSymbolButton(
        const QString& symbol, const QString& title, QWidget* parent = nullptr);

    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    const QString& symbol() const { return m_symbol; }
    // The symbol's size in points.
    double symbolPoints() const { return m_points; }
    // What the symbol is drawn in now.
    QColor symbolColor() const;

    static constexpr int side = 32;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    double m_points;
    bool m_current = false;
};

} // namespace vocapel
