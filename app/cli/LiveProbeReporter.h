#pragma once

#include "Live/LiveTranscribeEvent.h"
#include "Live/LiveTranscript.h"

#include <QString>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace vocapel {

// The live probe's event handler: prints one line per event with its time since the
// start, and keeps the transcript, the counts, the last error and the go-away flag.
// Events come from the session's threads while the probe reads; one lock guards it all.
class LiveProbeReporter {
public:
    using LineWriter = std::function<void(const QString& line)>;
    using WallClock = std::function<double()>;

    // Seconds of the wall clock (since 2001-01-01 00:00:00 UTC).
    static double wallClockSeconds();
    // Lines go to `writeLine` (the run's standard output).
    LiveProbeReporter(double startedAt, LineWriter writeLine, WallClock now = &wallClockSeconds);

    void receive(const LiveTranscribeEvent& event);

    QString assembledText() const;
    // (finalCount, interimCount)
    std::pair<qint64, qint64> counts() const;
    qint64 finalCount() const;
    qint64 interimCount() const;
    std::optional<QString> errorMessage() const;
    bool goAwayReceived() const;

private:
    QString elapsed() const;

    const double m_startedAt;
    const LineWriter m_writeLine;
    const WallClock m_now;

    mutable std::mutex m_mutex;
    LiveTranscript m_transcript;
    qint64 m_finalCount = 0;
    qint64 m_interimCount = 0;
    std::optional<QString> m_errorMessage;
    bool m_goAwayReceived = false;
};

} // namespace vocapel
