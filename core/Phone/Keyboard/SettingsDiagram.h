#pragma once

#include "Phone/Keyboard/KeyboardLayer.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace vocapel::KeyboardLayout {

// One cell of the small layout diagram of the settings screen.
struct DiagramKey {
    QString label;
    double widthUnits = 1;
    bool isCustom = false;
    std::optional<int> customIndex; // the slot, for custom cells
    bool isFunction = false; // drawn in the function-key style
    std::optional<std::vector<DiagramKey>> stackedColumn; // the keys of a multi-row cell
    int rowSpan = 1; // 0 for a cell covered from above

    bool operator==(const DiagramKey&) const = default;
};

// The diagram of a layer: its rows with labels and relative widths; the emoji layer gets
// a block for the emoji grid between its two rows.
QList<QList<DiagramKey>> diagramRows(Layer layer, bool extraRow);

} // namespace vocapel::KeyboardLayout
