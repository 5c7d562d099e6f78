#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace vocapel {

class MumoText;

// What the two prompt sheets of the settings share.
namespace PromptSheetLayout {

// The sheet's column: 20 points of padding on every side, 12 points between its parts.
QVBoxLayout* column(QWidget* sheet);
// The sheet's title, bold, 20 points times the zoom.
MumoText* title(const QString& text, QWidget* sheet);
// `text` with `padding` points around it on the themed surface inside the 1-point border
// with 4-point corners; returns the frame, which takes `text`.
QWidget* outlined(QWidget* text, int padding, QWidget* sheet);

} // namespace PromptSheetLayout

} // namespace vocapel
