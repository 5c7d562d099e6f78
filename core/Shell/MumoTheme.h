#pragma once

namespace vocapel::MumoTheme {

// Opacity of the shared views' surface colour (cards, panels) while a theme background
// is shown; without one the surface is opaque.
inline constexpr double surfaceOpacity = 0.6;

} // namespace vocapel::MumoTheme
