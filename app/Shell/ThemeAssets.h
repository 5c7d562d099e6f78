#pragma once

// The pictures a theme may ship.
namespace vocapel::ThemeAssets {

enum class Kind { backgroundLight, backgroundDark, stickerLeft, stickerRight };

} // namespace vocapel::ThemeAssets
