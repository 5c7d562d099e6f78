// The live session's life cycle around a recording, and the hand-over to transcription.

#include "AppState.h"

namespace vocapel {

std::shared_ptr<LiveTranscribeClientProtocol> AppState::prepareLiveSessionIfNeeded(
    RecordingMode mode)
{
    (void)mode;
    // Every recording is transcribed after it stops: no live session is opened.
    clearLiveSession();
    return nullptr;
}

void AppState::clearLiveSession()
{
    liveConnectionTask.reset();
    activeLiveClient.reset();
    liveFallbackActive = false;
    liveSessionStartedAt.reset();
    liveSetupStartedAt.reset();
    liveGoAwayPending = false;
    if (m_liveTranscript)
        setLiveTranscript(std::nullopt);
}

void AppState::closeAndClearLiveSession()
{
    if (liveConnectionTask)
        liveConnectionTask->request_stop();
    if (activeLiveClient) {
        // Closing may wait on the connection; nobody waits for it.
        m_jobs.run(
            this, [client = activeLiveClient] { client->cancel(); }, [](JobOutcome<NoValue>) {});
    }
    clearLiveSession();
}

void AppState::process(
    const QByteArray& audio, double duration, RecordingMode mode, bool forceLiveFallback)
{
    emit recordingHandedOver(audio, duration, mode, forceLiveFallback);
}

void AppState::processLive(const QByteArray& audio, double duration)
{
    process(audio, duration, RecordingMode::dictate(), true);
}

} // namespace vocapel
