#pragma once

#include <QString>

class QWidget;

namespace vocapel {

class MumoText;

// The label column every settings row starts with.
namespace SettingRowLabel {

inline constexpr int width = 230;

// `text` in semibold, left-aligned in the 230-point column, wrapping when longer.
MumoText* make(const QString& text, QWidget* parent);

} // namespace SettingRowLabel

} // namespace vocapel
