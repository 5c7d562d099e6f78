#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

// The pictures a theme may ship: "<resources>/themes/<id>/<kind>.<ext>".
namespace vocapel::ThemeAssets {

enum class Kind { backgroundLight, backgroundDark, stickerLeft, stickerRight };

// Every kind, in the order a theme's pictures are preloaded.
inline constexpr std::array<Kind, 4> allKinds{
    Kind::backgroundLight, Kind::backgroundDark, Kind::stickerLeft, Kind::stickerRight};

// "background-light", "background-dark", "sticker-left", "sticker-right".
QString rawValue(Kind kind);
// "jpg" for the backgrounds, "png" for the stickers.
QString extension(Kind kind);

// Where the missing pictures are reported; by default the system log.
using MissingReporter = std::function<void(const QString& message)>;

// The picture file of `themeID` (a normalised id: it becomes part of the path unchanged) in
// `resources`, or none. None for "none" without a word; for a missing file (or no resource
// folder) "Theme asset missing: <id>/<kind>" goes to `reportMissing`.
std::optional<QString> imageURL(const std::optional<QString>& resources, const QString& themeID,
    Kind kind, const MissingReporter& reportMissing);
// The same in the application's resource folder, reporting to the system log.
std::optional<QString> imageURL(const QString& themeID, Kind kind);

} // namespace vocapel::ThemeAssets
