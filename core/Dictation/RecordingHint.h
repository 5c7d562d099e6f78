#pragma once

#include "Dictation/RecordingMode.h"

#include <QString>

namespace vocapel::RecordingHint {

// The second status line while recording: how to finish the recording of `mode`, given
// the shown name of the mode's hotkey (empty without one) and whether it is held in hold
// style.
QString text(RecordingMode mode, const QString& hotkeyLabel, bool isHold);

} // namespace vocapel::RecordingHint
