#pragma once

#include "Phone/Keyboard/KeySpec.h"
#include "Phone/Keyboard/KeyboardLayer.h"

#include <QList>

namespace vocapel::KeyboardLayout {

// Columns of the five-column layers and of the wide (ten-column) layers.
inline constexpr int columns = 5;
inline constexpr int alphabetColumns = 10;

// The custom slots of the tall cell at the left of the five-column layers.
QList<int> customColumnIndices();
// The custom-key row of the five-column layers: slots 0 to 4.
KeyRow row0();

// Portrait rows, top to bottom. `extraRow` adds the row of slots 10 to 14 on top of the
// kana layer and changes nothing elsewhere.
KeyRows rows(Layer layer, bool extraRow);
// Relative width of each key of one portrait row; an empty list for a row the layer
// lacks. Row 5 of the wide layers and every emoji row are always answered.
QList<double> widthMultipliers(Layer layer, int row, bool extraRow);

// Landscape rows: the wide layers move their custom slots to a column on each side; the
// five-column layers stack their custom slots into tall cells. `keysLeft` moves the
// character keys of the five-column layers next to the left column.
KeyRows landscapeRows(Layer layer, bool extraRow, bool keysLeft);
QList<double> landscapeWidths(Layer layer, int row, bool extraRow, bool keysLeft);
// New cell k of a keys-left landscape row is old cell order[k]; empty for the wide
// layers, which keysLeft does not reorder.
QList<int> landscapeColumnOrder(Layer layer, bool extraRow);

} // namespace vocapel::KeyboardLayout
