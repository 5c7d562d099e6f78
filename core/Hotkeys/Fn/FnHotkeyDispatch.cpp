#include "FnHotkeyDispatch.h"

namespace vocapel::FnHotkeyDispatch {

QList<FnHotkeyAction> actions(
    const FnHotkeyEvent& event, bool isRecordingTarget, RecordingStyle style)
{
    using Kind = FnHotkeyEvent::Kind;
    if (isRecordingTarget && style == RecordingStyle::hold) {
        switch (event.kind) {
        case Kind::pressed:
            return {FnHotkeyAction::pressed};
        case Kind::chordDetected:
            return {FnHotkeyAction::cancelRecording};
        case Kind::released:
            return {FnHotkeyAction::released};
        }
        return {};
    }
    if (event.kind == Kind::released && event.chordFree)
        return {FnHotkeyAction::pressed};
    return {};
}

} // namespace vocapel::FnHotkeyDispatch
