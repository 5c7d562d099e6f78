#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Hotkeys/HotkeyRegistrationTarget.h"

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

struct AppConfig;

// What the home page shows after a registration failed: the refused hotkeys, each with
// its field's label where it has one and its key.
struct HotkeyRegistrationFailureState {
    QList<HotkeyRegistrationTarget> failedTargets; // without repeats
    QList<QString> keyDisplays; // one per failed target

    HotkeyRegistrationFailureState() = default;
    // Repeated targets are dropped; each key is shown as parsed from `config`, or its text
    // upper-cased when it does not parse.
    HotkeyRegistrationFailureState(
        const AppConfig& config, const QList<HotkeyRegistrationTarget>& failedTargets);

    // The field of the failed target with the smallest id: the first one to fix.
    std::optional<HotkeyCaptureTarget> captureTarget() const;

    bool operator==(const HotkeyRegistrationFailureState&) const = default;
};

} // namespace vocapel
