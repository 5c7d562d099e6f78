#include "Views/Theme/ThemeCardGrid.h"

#include <algorithm>

namespace vocapel {

ThemeCardGrid::ThemeCardGrid(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ThemeCardGrid::columnCount(int width)
{
    return std::max(1, (width + spacing) / (columnWidth + spacing));
}

void ThemeCardGrid::addCard(QWidget* card)
{
    card->setParent(this);
    m_cards.append(card);
    card->show();
    updateGeometry();
    arrange(width(), true);
}

int ThemeCardGrid::arrange(int width, bool place) const
{
    const int columns = columnCount(width);
    int top = 0;
    int height = 0;
    for (qsizetype first = 0; first < m_cards.size(); first += columns) {
        int rowHeight = 0;
        for (qsizetype index = first; index < std::min(first + columns, m_cards.size()); ++index) {
            QWidget* card = m_cards[index];
            const QSize size = card->sizeHint();
            if (place)
                card->setGeometry(static_cast<int>(index - first) * (columnWidth + spacing), top,
                    columnWidth, size.height());
            rowHeight = std::max(rowHeight, size.height());
        }
        height = top + rowHeight;
        top = height + spacing;
    }
    return height;
}

int ThemeCardGrid::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize ThemeCardGrid::sizeHint() const
{
    const int width = 3 * columnWidth + 2 * spacing;
    return {width, heightForWidth(width)};
}

QSize ThemeCardGrid::minimumSizeHint() const
{
    return {columnWidth, heightForWidth(columnWidth)};
}

void ThemeCardGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

} // namespace vocapel
