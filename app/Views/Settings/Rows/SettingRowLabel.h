#pragma once

#include <QString>

class QWidget;

namespace vocapel {

class FlowRow;
class MumoText;

// The label column every settings row starts with.
namespace SettingRowLabel {

inline constexpr int width = 230;

// `text` in semibold, left-aligned in the 230-point column, wrapping when longer.
MumoText* make(const QString& text, QWidget* parent);

// Lays `row` out as the label with `controls` (a child of `row`) taking the rest of the
// line; they go below the label where a large text zoom leaves no room.
FlowRow* labelledLine(QWidget& row, const QString& text, QWidget* controls);
// Lays `row` out as the options under a row's controls, starting below them and going on in
// further lines where they do not fit.
FlowRow* optionsLine(QWidget& row);

} // namespace SettingRowLabel

} // namespace vocapel
