#pragma once

#include <QSizeF>
#include <QString>
#include <QStringView>
#include <optional>

namespace vocapel::LauncherGeometry {

// The launcher panel's size in points for a grid: cards of 120 points, 8 between them,
// 16 of padding around, and at least 432 wide.
QSizeF size(qint64 columns, qint64 rows);
// The shortcut key of grid index 0 to 29: "1" to "9", then "A" to "U"; none otherwise.
std::optional<QString> key(qsizetype index);
// The grid index of a typed key, either letter case; none for any other text.
std::optional<qsizetype> index(QStringView key);

} // namespace vocapel::LauncherGeometry
