#include "LiveProbeReporter.h"

#include "Foundation/TextSupport.h"

#include <chrono>

namespace vocapel {

namespace {
// 2001-01-01 00:00:00 UTC in Unix seconds.
constexpr double referenceDateUnixSeconds = 978307200.0;
} // namespace

double LiveProbeReporter::wallClockSeconds()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<microseconds>(system_clock::now().time_since_epoch());
    return double(sinceEpoch.count()) / 1e6 - referenceDateUnixSeconds;
}

LiveProbeReporter::LiveProbeReporter(double startedAt, LineWriter writeLine, WallClock now)
    : m_startedAt(startedAt)
    , m_writeLine(std::move(writeLine))
    , m_now(std::move(now))
{
}

QString LiveProbeReporter::elapsed() const
{
    return QStringLiteral("+") + TextSupport::formatFixed(m_now() - m_startedAt, 3)
        + QStringLiteral("s");
}

void LiveProbeReporter::receive(const LiveTranscribeEvent& event)
{
    std::lock_guard lock(m_mutex);
    if (const auto* piece = std::get_if<LiveFinal>(&event)) {
        ++m_finalCount;
        m_transcript.apply(event);
        m_writeLine(elapsed() + QStringLiteral(" final   「") + piece->text + QStringLiteral("」"));
    } else if (const auto* provisional = std::get_if<LiveInterim>(&event)) {
        ++m_interimCount;
        m_transcript.apply(event);
        // The text as received, not the shortened tail the transcript keeps.
        m_writeLine(
            elapsed() + QStringLiteral(" interim 「") + provisional->text + QStringLiteral("」"));
    } else if (const auto* error = std::get_if<LiveError>(&event)) {
        m_errorMessage = error->message;
        m_writeLine(QStringLiteral("[エラー] ") + error->message);
    } else if (const auto* lost = std::get_if<LiveDisconnected>(&event)) {
        m_errorMessage = lost->reason;
        m_writeLine(QStringLiteral("[エラー] ") + lost->reason);
    } else if (std::holds_alternative<LiveSetupComplete>(event)) {
        m_writeLine(elapsed() + QStringLiteral(" setupComplete"));
    } else if (std::holds_alternative<LiveGoAway>(event)) {
        m_goAwayReceived = true;
        m_writeLine(elapsed() + QStringLiteral(" goAway"));
    }
}

QString LiveProbeReporter::assembledText() const
{
    std::lock_guard lock(m_mutex);
    return m_transcript.assembledText();
}

std::pair<qint64, qint64> LiveProbeReporter::counts() const
{
    std::lock_guard lock(m_mutex);
    return {m_finalCount, m_interimCount};
}

qint64 LiveProbeReporter::finalCount() const
{
    std::lock_guard lock(m_mutex);
    return m_finalCount;
}

qint64 LiveProbeReporter::interimCount() const
{
    std::lock_guard lock(m_mutex);
    return m_interimCount;
}

std::optional<QString> LiveProbeReporter::errorMessage() const
{
    std::lock_guard lock(m_mutex);
    return m_errorMessage;
}

bool LiveProbeReporter::goAwayReceived() const
{
    std::lock_guard lock(m_mutex);
    return m_goAwayReceived;
}

} // namespace vocapel
