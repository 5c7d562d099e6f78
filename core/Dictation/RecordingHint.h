#pragma once

#include "Dictation/RecordingMode.h"

#include <QString>

namespace vocapel::RecordingHint {

// The second status line while recording: how to finish the recording of `mode`, given
// the mode's configured hotkey text and whether it is held in hold style.
QString text(RecordingMode mode, const QString& hotkey, bool isHold);

} // namespace vocapel::RecordingHint
