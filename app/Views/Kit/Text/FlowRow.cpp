#include "Views/Kit/Text/FlowRow.h"

#include <QWidget>
#include <algorithm>

namespace vocapel {

FlowRow::FlowRow(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowRow::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowRow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int FlowRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowRow::minimumSize() const
{
    // The widest item alone on a line.
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowRow::sizeHint() const
{
    // Everything on one line.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        if (width > 0)
            width += m_spacing;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowRow::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowRow::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Line {
        QList<QLayoutItem*> items;
        int height = 0;
    };
    // A text that wraps is as tall as it needs at the width it gets.
    const auto sizeOf = [&area](const QLayoutItem* item) {
        QSize size = item->sizeHint();
        size.setWidth(std::min(size.width(), area.width()));
        if (item->hasHeightForWidth())
            size.setHeight(item->heightForWidth(size.width()));
        return size;
    };
    QList<Line> lines(1);
    int x = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = sizeOf(item);
        if (x > 0 && x + m_spacing + size.width() > area.width()) {
            lines.append(Line());
            x = 0;
        }
        x += (x > 0 ? m_spacing : 0) + size.width();
        lines.last().items.append(item);
        lines.last().height = std::max(lines.last().height, size.height());
    }
    int y = area.top();
    for (const Line& line : std::as_const(lines)) {
        if (line.items.isEmpty())
            continue;
        int left = area.left();
        for (QLayoutItem* item : line.items) {
            const QSize size = sizeOf(item);
            if (place)
                item->setGeometry(QRect(QPoint(left, y + (line.height - size.height()) / 2), size));
            left += size.width() + m_spacing;
        }
        y += line.height + m_spacing;
    }
    return y - area.top() - (y > area.top() ? m_spacing : 0) + contentsMargins().top()
        + contentsMargins().bottom();
}

} // namespace vocapel
