// Muting the default output while recording, so other sound does not reach the microphone.

#include "DictationSession.h"

#include "State/AppState.h"

#include "Audio/OutputMuting.h"
#include "Foundation/ErrorDescription.h"
#include "Storage/AppLogger.h"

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
    if (!m_state.config().muteWhileRecording || m_shouldRestoreRecordingMute)
        return;
    try {
        // The user's own mute is left alone, and so never undone by us.
        if (m_outputMuter->isDefaultOutputMuted())
            return;
        m_outputMuter->setDefaultOutputMuted(true);
        m_shouldRestoreRecordingMute = true;
    } catch (const std::exception& error) {
        log(QStringLiteral("output mute FAILED: ") + ErrorDescription::of(error));
    }
}

void DictationSession::restoreRecordingMuteIfNeeded()
{
    m_recordingMuteToken.reset();
    if (!m_shouldRestoreRecordingMute)
        return;
    try {
        m_outputMuter->setDefaultOutputMuted(false);
        m_shouldRestoreRecordingMute = false;
    } catch (const std::exception& error) {
        // The flag stays set: the next restore tries again.
        log(QStringLiteral("output mute restore FAILED: ") + ErrorDescription::of(error));
    }
}

} // namespace vocapel
