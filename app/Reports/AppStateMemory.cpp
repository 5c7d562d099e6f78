// The memory watch that the tick drives, and the summary that reports carry.

#include "State/AppState.h"

#include "Audio/RecorderDiagnostics.h"
#include "Foundation/TextSupport.h"
#include "History/History.h"
#include "Reports/MemoryFootprint.h"
#include "Shell/Shell.h"

#include <QApplication>

namespace vocapel {

namespace {

constexpr double memorySampleInterval = 60;
constexpr quint64 gibibyte = quint64(1) << 30;

} // namespace

void AppState::watchMemory(double now, const MemorySampler& sample)
{
    if (lastMemorySampleAt && now - *lastMemorySampleAt < memorySampleInterval)
        return;
    lastMemorySampleAt = now;
    const std::optional<MemoryFootprintSample> footprint = sample();
    if (!footprint)
        return;
    // One warning per whole GiB first reached; falling and rising again stays quiet.
    const int gigabytes = int(footprint->footprint / gibibyte);
    if (memoryStep >= gigabytes)
        return;
    memoryStep = gigabytes;
    const double uptime = double(launchDate.msecsTo(m_currentDate())) / 1000.0;
    log(QStringLiteral("mem: WARN crossed %1 GB footprint=%2 peak=%3 malloc=%4 uptime=%5 phase=%6")
            .arg(QString::number(gigabytes), MemoryFootprint::format(footprint->footprint),
                MemoryFootprint::format(footprint->peakFootprint),
                MemoryFootprint::format(footprint->mallocSizeInUse),
                MemoryFootprint::formatUptime(uptime), memoryPhaseName()));
    log(QStringLiteral("mem: diag ") + memoryDiagnosticsSummary());
}

QString AppState::memoryDiagnosticsSummary() const
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const qsizetype windows = application ? QApplication::topLevelWidgets().size() : 0;
    // The recorder's sample count is read under its own lock (the audio thread appends).
    const auto* diagnostics = dynamic_cast<const RecorderDiagnostics*>(m_recorder.get());
    const qint64 recorderSamples = diagnostics ? diagnostics->bufferedSampleCount() : -1;
    return QStringLiteral(
        "windows=%1 levels=%2 history=%3 themeImages=%4 recorderSamples=%5 statusTextLen=%6 "
        "phase=%7")
        .arg(QString::number(windows), QString::number(levelMeter.levels().size()),
            QString::number(m_historyFeature->history().size()),
            QString::number(m_shell->themeImageCount()), QString::number(recorderSamples),
            QString::number(TextSupport::graphemeCount(m_statusText)), memoryPhaseName());
}

QString AppState::memoryPhaseName() const
{
    if (m_phase.is<AppPhase::Recording>())
        return QStringLiteral("recording");
    if (m_phase.is<AppPhase::Processing>())
        return QStringLiteral("processing");
    if (m_phase.is<AppPhase::Done>())
        return QStringLiteral("done");
    if (m_phase.is<AppPhase::Error>())
        return QStringLiteral("error");
    if (m_phase.is<AppPhase::Canceled>())
        return QStringLiteral("canceled");
    return QStringLiteral("idle");
}

} // namespace vocapel
