#pragma once

#include "UpdateCheckState.h"

namespace vocapel::UpdateCheckReducer {

// A check not answered this many seconds after it started has failed.
inline constexpr double timeoutSeconds = 20.0;

// The state after `event`, applied at `now`; `currentVersion` is the running version, which
// an "up to date" answer names. Pure.
UpdateCheckState reduce(const UpdateCheckState& state, const UpdateCheckEvent& event,
    const QDateTime& now, const QString& currentVersion);

} // namespace vocapel::UpdateCheckReducer
