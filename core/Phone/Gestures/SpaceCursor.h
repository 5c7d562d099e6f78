#pragma once

#include <QtGlobal>

// The space-bar drag that moves the cursor in steps.
namespace vocapel::SpaceCursor {

// Whole steps from `from` to `to`, rounded toward negative infinity. A zero step, a value
// that is not finite or a count beyond the 64-bit range gives the nearest representable
// count (0 when there is no direction).
qint64 steps(double from, double to, double step);
// current − previous, saturated at the 64-bit limits.
qint64 delta(qint64 previous, qint64 current);

} // namespace vocapel::SpaceCursor
