#pragma once

#include "Dictation/RecordingMode.h"
#include "Hotkeys/HotkeyCaptureTarget.h"
#include "Hotkeys/HotkeyTargetCases.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace vocapel {

// What a registered hotkey triggers.
struct HotkeyRegistrationTarget : HotkeyTargetCases<HotkeyRegistrationTarget> {
    // The hotkey's id in the global registration: dictate 1, edit 2, custom slots 3 to 7,
    // file page 8, launcher 9, screenshot 10.
    quint32 carbonID() const;
    // The target's name in save errors ("音声入力キー", "カスタム2").
    QString label() const;
    HotkeyCaptureTarget captureTarget() const;
    // The hotkey of a settings field.
    static HotkeyRegistrationTarget of(HotkeyCaptureTarget field);
    // The recording the hotkey starts; none for the targets that open something.
    std::optional<RecordingMode> recordingMode() const;
};

} // namespace vocapel

template <> struct std::hash<vocapel::HotkeyRegistrationTarget> {
    size_t operator()(const vocapel::HotkeyRegistrationTarget& target) const
    {
        return qHash(target);
    }
};
