// Muting the default output while recording, so other sound does not reach the microphone.

#include "DictationSession.h"

#include "State/AppState.h"

#include "Audio/RecordingMute.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace vocapel {

void DictationSession::scheduleRecordingMute(double afterSeconds)
{
    if (!m_state.config().muteWhileRecording)
        return;
    const QUuid token = QUuid::createUuid();
    m_recordingMuteToken = token;
    if (afterSeconds <= 0) {
        beginRecordingMuteIfNeeded();
        return;
    }
    // The start sound stays audible: the mute waits for it, at most 1.5 s.
    const auto delay = std::chrono::milliseconds(std::llround(std::min(afterSeconds, 1.5) * 1000));
    QTimer::singleShot(delay, this, [this, token] {
        if (m_recordingMuteToken == token && m_phase.is<AppPhase::Recording>())
            beginRecordingMuteIfNeeded();
    });
}

void DictationSession::beginRecordingMuteIfNeeded()
{
    if (!m_state.config().muteWhileRecording)
        return;
    m_recordingMute->begin();
}

void DictationSession::restoreRecordingMuteIfNeeded()
{
    m_recordingMuteToken.reset();
    // On the desktop the unmute runs on the mute's worker: the stop goes on to the paste.
    m_recordingMute->restore();
}

bool DictationSession::isOutputMutedForRecording() const
{
    return m_recordingMute->isHeld();
}

} // namespace vocapel
