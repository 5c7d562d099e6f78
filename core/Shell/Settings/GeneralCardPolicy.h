#pragma once

#include <QString>

namespace vocapel::GeneralCardPolicy {

// The zoom row's percentage: the whole number nearest to scale × 100 (halves away from
// zero) and "%".
QString zoomPercent(double scale);
// The zoom row's buttons: "−" above the first step, "リセット" away from 1.0.
bool canZoomOut(double scale);
bool canReset(double scale);

// The floating bar switch: on exactly for "bottom_center"; writes "bottom_center" or
// "remember".
bool barAtBottomCenter(const QString& barPosition);
QString barPosition(bool atBottomCenter);

} // namespace vocapel::GeneralCardPolicy
