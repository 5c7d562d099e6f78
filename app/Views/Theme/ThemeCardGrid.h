#pragma once

#include <QList>
#include <QWidget>

namespace vocapel {

// Lays its cards out in columns of exactly 216 points, 12 apart, as many as the width
// holds (at least one), rows 12 apart and top-aligned, leading-aligned.
class ThemeCardGrid : public QWidget {
    Q_OBJECT

public:
    explicit ThemeCardGrid(QWidget* parent = nullptr);

    static constexpr int columnWidth = 216;
    static constexpr int spacing = 12;
    // max(1, ⌊(width + 12) / 228⌋).
    static int columnCount(int width);

    // The grid takes `card`, after the ones it holds.
    void addCard(QWidget* card);
    const QList<QWidget*>& cards() const { return m_cards; }
    int columnCount() const { return columnCount(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Places the cards for `width` (when `place`) and returns the height they take.
    int arrange(int width, bool place) const;

    QList<QWidget*> m_cards;
};

} // namespace vocapel
