#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"

#include <QString>
#include <optional>

namespace vocapel {

// The settings page's key capture; no session means none runs.
struct HotkeyCaptureStateMachine {
    struct Session {
        HotkeyCaptureTarget target;
        QString original; // the field's text before the capture

        bool operator==(const Session&) const = default;
    };

    std::optional<Session> session;

    bool operator==(const HotkeyCaptureStateMachine&) const = default;
};

} // namespace vocapel
