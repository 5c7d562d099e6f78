#include "Views/Kit/Panels/MumoTable.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/Kit/Text/MumoText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace vocapel {

namespace {

// Above and below a cell's text.
constexpr int cellVerticalMargin = 4;

// Every row's cells, drawn as one strip from edge to edge; the padding and the spacing
// between columns are insets of the cells' text.
class RowDelegate final : public QStyledItemDelegate {
public:
    RowDelegate(const MumoTableMetrics& metrics, int columns, QTableView& view)
        : QStyledItemDelegate(&view)
        , m_metrics(metrics)
        , m_columns(columns)
        , m_view(view)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        painter->save();
        const bool highlighted = index.data(MumoTableRole::highlighted).toBool();
        painter->fillRect(option.rect,
            highlighted ? Color::mumoAccentSoft.color(m_view) : MumoPainting::surfaceColor(m_view));
        const auto* token = reinterpret_cast<const MumoColorToken*>(
            index.data(MumoTableRole::colorToken).value<quintptr>());
        painter->setPen((token ? *token : MumoEnvironment::foreground(m_view)).color(m_view));
        const QFont font = fontOf(index);
        painter->setFont(font);
        const QRect area = textArea(option.rect, index.column());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (wraps(index.column())) {
            painter->drawText(area, alignmentOf(index) | Qt::TextWordWrap, text);
        } else {
            const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width());
            painter->drawText(area, alignmentOf(index) | Qt::TextSingleLine, shown);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(fontOf(index));
        int height = metrics.height();
        if (wraps(index.column())) {
            const int width
                = textArea(QRect(0, 0, m_view.columnWidth(index.column()), 1), index.column())
                      .width();
            height = metrics
                         .boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap,
                             index.data(Qt::DisplayRole).toString())
                         .height();
        }
        return QSize(m_view.columnWidth(index.column()),
            std::max(m_metrics.minimumRowHeight, height + cellVerticalMargin * 2));
    }

private:
    bool wraps(int column) const { return m_metrics.wrapsLastColumn && column == m_columns - 1; }

    QFont fontOf(const QModelIndex& index) const
    {
        const QVariant font = index.data(Qt::FontRole);
        return font.isValid() ? font.value<QFont>() : m_view.font();
    }

    static Qt::Alignment alignmentOf(const QModelIndex& index)
    {
        const QVariant alignment = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment horizontal = alignment.isValid()
            ? Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask
            : Qt::AlignLeading;
        return horizontal | Qt::AlignVCenter;
    }

    QRect textArea(const QRect& cell, int column) const
    {
        const int left = column == 0 ? m_metrics.horizontalPadding : 0;
        const int right = column == m_columns - 1 ? m_metrics.horizontalPadding : m_metrics.spacing;
        return cell.adjusted(left, cellVerticalMargin, -right, -cellVerticalMargin);
    }

    MumoTableMetrics m_metrics;
    int m_columns;
    QTableView& m_view;
};

QWidget* headerCell(const MumoTableColumn& column, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto* title = new MumoText(column.title, cell);
    title->setFont(MumoFont::scaled(*title, 12));
    title->setColorToken(&Color::mumoSub);
    row->addWidget(title, 0, column.alignment | Qt::AlignVCenter);
    if (column.width > 0)
        cell->setFixedWidth(column.width);
    // The column that takes the rest wraps its title rather than widen the table.
    title->setWrapping(column.width <= 0);
    return cell;
}

// The 1-point line between the header and the rows.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent)
        : QWidget(parent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Color::mumoBorder.color(*this));
    }
};

} // namespace

MumoTable::MumoTable(const QList<MumoTableColumn>& columns, const MumoTableMetrics& metrics,
    QAbstractItemModel* model, QWidget* parent)
    : OutlinedSurface(parent)
{
    // The paddings count from the box's edge; the contents start inside its 1-point margin.
    MumoTableMetrics inner = metrics;
    inner.horizontalPadding = std::max(metrics.horizontalPadding - 1, 0);
    auto* column = new QVBoxLayout(this);
    // One point in from the edge, so the rows never cover the outline.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(inner.horizontalPadding, metrics.headerVerticalPadding,
        inner.horizontalPadding, metrics.headerVerticalPadding);
    headerRow->setSpacing(metrics.spacing);
    for (const MumoTableColumn& spec : columns)
        headerRow->addWidget(headerCell(spec, header), spec.width > 0 ? 0 : 1);
    column->addWidget(header);
    column->addWidget(new Divider(this));

    m_view = new QTableView(this);
    m_view->setModel(model);
    m_view->setFont(MumoFont::scaled(*m_view, 12));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setShowGrid(false);
    m_view->setWordWrap(metrics.wrapsLastColumn);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The box's surface shows through between and below the rows. No style sheet: it would
    // cut the table and its scroll bar off from the window's palette.
    m_view->viewport()->setAutoFillBackground(false);
    m_view->horizontalHeader()->hide();
    QHeaderView* rows = m_view->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(metrics.minimumRowHeight);
    if (metrics.wrapsLastColumn) {
        rows->setSectionResizeMode(QHeaderView::ResizeToContents);
    } else {
        // At least as tall as a line of the zoomed text needs.
        rows->setSectionResizeMode(QHeaderView::Fixed);
        rows->setDefaultSectionSize(std::max(
            metrics.minimumRowHeight, m_view->fontMetrics().height() + 2 * cellVerticalMargin));
    }
    m_view->setItemDelegate(new RowDelegate(inner, int(columns.size()), *m_view));

    QHeaderView* widths = m_view->horizontalHeader();
    widths->setMinimumSectionSize(0);
    for (int i = 0; i < columns.size(); ++i) {
        const MumoTableColumn& spec = columns[i];
        if (spec.width <= 0) {
            widths->setSectionResizeMode(i, QHeaderView::Stretch);
            continue;
        }
        // The cell holds the column, the padding before the first column and the spacing
        // after every column but the last.
        const int padding = i == 0 ? inner.horizontalPadding : 0;
        widths->setSectionResizeMode(i, QHeaderView::Fixed);
        widths->resizeSection(i, spec.width + padding + metrics.spacing);
    }
    if (metrics.wrapsLastColumn) {
        // A narrower last column wraps into more lines: measure the rows again.
        connect(widths, &QHeaderView::sectionResized, m_view,
            [this] { m_view->resizeRowsToContents(); });
    }
    column->addWidget(m_view, 1);
}

QVariant MumoTable::colorTokenValue(const MumoColorToken& token)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(&token));
}

} // namespace vocapel
