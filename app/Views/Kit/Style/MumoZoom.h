#pragma once

namespace vocapel::MumoZoom {

// The text-zoom factor every view multiplies into its font sizes when it is built: one of
// the zoom steps, 1.0 at start. Main thread only.
extern double fontScale;

} // namespace vocapel::MumoZoom
