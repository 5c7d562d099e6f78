#pragma once

#include "Views/Kit/Panels/OutlinedSurface.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
class QTableView;

namespace vocapel {

struct MumoColorToken;

// One column of a MumoTable: its title and its width in points (0: the remaining width;
// only the last column may take it).
struct MumoTableColumn {
    QString title;
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeading;
};

// The spacing of a MumoTable, in points.
struct MumoTableMetrics {
    // Left and right of every row and of the header.
    int horizontalPadding = 7;
    // Above and below the header's titles.
    int headerVerticalPadding = 7;
    // Between two columns.
    int spacing = 0;
    int minimumRowHeight = 27;
    // The last column wraps its text onto as many lines as it needs (else it is cut).
    bool wrapsLastColumn = false;
};

// What a MumoTable asks its model for, besides the display text and the font.
namespace MumoTableRole {
// bool: the row is drawn in the soft accent colour.
inline constexpr int highlighted = Qt::UserRole + 1;
// const MumoColorToken* (as a quintptr): the text colour; none for the foreground.
inline constexpr int colorToken = Qt::UserRole + 2;
} // namespace MumoTableRole

// A table in a rounded, themed box: a header row of column titles (12 points, mumoSub),
// a divider, and a scrolling table over `model` whose rows are built only as they come
// into view. Rows have no separators; each is drawn on the surface colour, or the soft
// accent colour when the model says it is highlighted.
class MumoTable : public OutlinedSurface {
    Q_OBJECT

public:
    MumoTable(const QList<MumoTableColumn>& columns, const MumoTableMetrics& metrics,
        QAbstractItemModel* model, QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }

    static QVariant colorTokenValue(const MumoColorToken& token);

private:
    QTableView* m_view;
};

} // namespace vocapel
