#include "Views/Kit/Text/FlowRow.h"

#include <QWidget>
#include <algorithm>
#include <optional>

namespace vocapel {

FlowRow::FlowRow(QWidget* parent, int spacing)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_lineSpacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowRow::setLineSpacing(int spacing)
{
    m_lineSpacing = spacing;
    invalidate();
}

void FlowRow::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

void FlowRow::addFillingWidget(QWidget* widget)
{
    addWidget(widget);
    if (!m_items.isEmpty())
        m_filling.insert(m_items.last());
}

QLayoutItem* FlowRow::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    m_filling.remove(m_items.at(index));
    return m_items.takeAt(index);
}

int FlowRow::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowRow::minimumSize() const
{
    // The widest item alone on a line, a filling one at its minimum.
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
    // An item takes its preferred width where that fits; a filling one takes the rest of its
    // line instead, however narrow, as long as its minimum width fits there.
    // A filling one leaves room at the end of its line for the items after it where they
    // fit there beside its minimum width (a note with its buttons at its right).
    const auto after = [this](qsizetype index) {
        int width = 0;
        for (qsizetype i = index + 1; i < m_items.size(); ++i) {
            if (!m_items[i]->isEmpty())
                width += m_spacing + m_items[i]->sizeHint().width();
        }
        return width;
    };
    const auto widthIn = [&](qsizetype index, int room) -> std::optional<int> {
        const QLayoutItem* item = m_items[index];
        if (m_filling.contains(item)) {
            const int minimum = item->minimumSize().width();
            if (minimum > room)
                return std::nullopt;
            const int rest = after(index);
            return minimum + rest <= room ? room - rest : room;
        }
        const int preferred = item->sizeHint().width();
        return preferred <= room ? std::optional(preferred) : std::nullopt;
    };
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    struct Line {
        QList<Placed> items;
        int height = 0;
    };
    QList<Line> lines(1);
    int x = 0;
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        QLayoutItem* item = m_items[index];
        if (item->isEmpty())
            continue;
        std::optional<int> width
            = widthIn(index, x > 0 ? area.width() - x - m_spacing : area.width());
        if (!width && x > 0) {
            lines.append(Line());
            x = 0;
            width = widthIn(index, area.width());
        }
        const int w = width.value_or(std::min(item->sizeHint().width(), area.width()));
        // A text that wraps is as tall as it needs at the width it gets.
        const int h
            = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
        x += (x > 0 ? m_spacing : 0) + w;
        lines.last().items.append({item, QSize(w, h)});
        lines.last().height = std::max(lines.last().height, h);
    }
    int y = area.top();
    for (const Line& line : std::as_const(lines)) {
        if (line.items.isEmpty())
            continue;
        int left = area.left();
        for (const Placed& placed : line.items) {
            if (place) {
                // Centred in its line unless aligned to its top or bottom.
                const int room = line.height - placed.size.height();
                const Qt::Alignment alignment = placed.item->alignment();
                const int top = alignment & Qt::AlignTop ? 0
                    : alignment & Qt::AlignBottom        ? room
                                                         : room / 2;
                placed.item->setGeometry(QRect(QPoint(left, y + top), placed.size));
            }
            left += placed.size.width() + m_spacing;
        }
        y += line.height + m_lineSpacing;
    }
    return y - area.top() - (y > area.top() ? m_lineSpacing : 0) + contentsMargins().top()
        + contentsMargins().bottom();
}

} // namespace vocapel
