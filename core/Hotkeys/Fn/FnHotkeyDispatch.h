#pragma once

#include "Dictation/RecordingStyle.h"
#include "Hotkeys/Fn/FnHotkeyEvent.h"

#include <QList>

namespace vocapel {

enum class FnHotkeyAction { pressed, released, cancelRecording };

namespace FnHotkeyDispatch {

// In hold style a recording target starts on fn down, stops on fn up, and a chord
// cancels it. Otherwise only a clean tap (down and up with nothing in between) counts,
// as one press delivered at the release.
QList<FnHotkeyAction> actions(
    const FnHotkeyEvent& event, bool isRecordingTarget, RecordingStyle style);

} // namespace FnHotkeyDispatch

} // namespace vocapel
