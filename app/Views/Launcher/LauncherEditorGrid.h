#pragma once

#include <QList>
#include <QSize>
#include <QWidget>
#include <utility>

namespace vocapel {

class LauncherEditorGridCell;
class LauncherEditorPage;

// The editor's small model of the launcher grid: a 64-point cell for every position of the
// layout's grid, in reading order with the panel's keys, on the floating bar's dark ground
// inside a rounded frame. Cells act through the page's operations.
class LauncherEditorGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int cellSide = 64;
    static constexpr int spacing = 6;
    static constexpr int margin = 12;
    static constexpr double cornerRadius = 20;

    explicit LauncherEditorGrid(LauncherEditorPage& page, QWidget* parent = nullptr);

    // The box of a grid: 228 × 158 for 3 × 2, 438 × 368 for 6 × 5.
    static QSize boxSize(qint64 columns, qint64 rows);

    // Follows the page's layout, selection and dragged card.
    void refresh();
    // Position i is column i mod C, row i div C.
    const QList<LauncherEditorGridCell*>& cells() const { return m_cells; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The column and row of `cell` in the grid as laid out now.
    std::pair<qint64, qint64> positionOf(const LauncherEditorGridCell* cell) const;

    LauncherEditorPage& m_page;
    QList<LauncherEditorGridCell*> m_cells;
};

} // namespace vocapel
