#pragma once

#include <array>

namespace vocapel::ZoomPolicy {

// The text-scale steps, ascending; 1.0 is the actual size.
inline constexpr std::array<double, 8> steps{0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0};

// The nearest step; a scale exactly between two steps goes to the lower one. A scale
// that is not a positive finite number gives 1.0.
double normalize(double scale);
// The first step above the normalised scale, or 2.0.
double next(double after);
// The last step below the normalised scale, or 0.8.
double previous(double before);

} // namespace vocapel::ZoomPolicy
