#include "Reports.h"

#include "Foundation/Clock.h"

#include "Dictation/DictationSession.h"

#include "Audio/RecorderDiagnostics.h"
#include "Audio/RecorderProtocol.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/TextSupport.h"
#include "History/History.h"
#include "Reports/MemoryFootprintProbe.h"
#include "Settings/CrashReportPolicy.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <QApplication>
#include <QDir>
#include <pwd.h>
#include <unistd.h>

namespace vocapel {

namespace {

constexpr double memorySampleInterval = 60;
constexpr quint64 gibibyte = quint64(1) << 30;

// The account's login name from the password database, else from the environment.
QString loginName()
{
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

} // namespace

Reports::Reports(AppState& state, std::shared_ptr<DataStore> store,
    std::shared_ptr<AppLogger> logger, std::shared_ptr<RecorderProtocol> recorder, History& history,
    FailureGuidance& failures, std::shared_ptr<Clock> clock,
    ErrorReportModel::Environment errorReportEnvironment, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_store(std::move(store))
    , m_logger(std::move(logger))
    , m_recorder(std::move(recorder))
    , m_history(history)
    , m_failures(failures)
    , m_clock(std::move(clock))
    , m_errorReport(new ErrorReportModel(
          QDir::homePath(), loginName(), std::move(errorReportEnvironment), this))
    , m_launchDate(m_clock->currentDate())
{
}

void Reports::log(const QString& line) const
{
    m_logger->log(line);
}

std::optional<QString> Reports::reportErrorText() const
{
    const std::optional<RecentAPIError>& recent = m_failures.recentAPIError();
    if (recent && recent->message)
        return recent->message;
    return m_state.dictation().lastWarningStatusText();
}

void Reports::applyCrashReportPolicyFromPrompt(const QString& policy)
{
    AppConfig updated = m_state.config();
    updated.crashReportPolicy = CrashReportPolicy::normalized(policy);
    try {
        m_store->saveConfig(updated);
    } catch (const std::exception&) {
        log(QStringLiteral("crash report policy save FAILED"));
        return;
    }
    m_state.setConfig(updated);
}

void Reports::watchMemory(double now)
{
    watchMemory(now, MemoryFootprint::current);
}

void Reports::watchMemory(double now, const MemorySampler& sample)
{
    if (m_lastMemorySampleAt && now - *m_lastMemorySampleAt < memorySampleInterval)
        return;
    m_lastMemorySampleAt = now;
    const std::optional<MemoryFootprintSample> footprint = sample();
    if (!footprint)
        return;
    // One warning per whole GiB first reached; falling and rising again stays quiet.
    const int gigabytes = int(footprint->footprint / gibibyte);
    if (m_memoryStep >= gigabytes)
        return;
    m_memoryStep = gigabytes;
    const double uptime = double(m_launchDate.msecsTo(m_clock->currentDate())) / 1000.0;
    log(QStringLiteral("mem: WARN crossed %1 GB footprint=%2 peak=%3 malloc=%4 uptime=%5 phase=%6")
            .arg(QString::number(gigabytes), MemoryFootprint::format(footprint->footprint),
                MemoryFootprint::format(footprint->peakFootprint),
                MemoryFootprint::format(footprint->mallocSizeInUse),
                MemoryFootprint::formatUptime(uptime), memoryPhaseName()));
    log(QStringLiteral("mem: diag ") + memoryDiagnosticsSummary());
}

QString Reports::memoryDiagnosticsSummary() const
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    const qsizetype windows = application ? QApplication::topLevelWidgets().size() : 0;
    // The recorder's sample count is read under its own lock (the audio thread appends).
    const auto* diagnostics = dynamic_cast<const RecorderDiagnostics*>(m_recorder.get());
    const qint64 recorderSamples = diagnostics ? diagnostics->bufferedSampleCount() : -1;
    return QStringLiteral(
        "windows=%1 levels=%2 history=%3 themeImages=%4 recorderSamples=%5 statusTextLen=%6 "
        "phase=%7")
        .arg(QString::number(windows),
            QString::number(m_state.dictation().levelMeter().levels().size()),
            QString::number(m_history.history().size()),
            QString::number(m_state.shell().themeImageCount()), QString::number(recorderSamples),
            QString::number(TextSupport::graphemeCount(m_state.dictation().statusText())),
            memoryPhaseName());
}

QString Reports::memoryPhaseName() const
{
    const AppPhase& phase = m_state.dictation().phase();
    if (phase.is<AppPhase::Recording>())
        return QStringLiteral("recording");
    if (phase.is<AppPhase::Processing>())
        return QStringLiteral("processing");
    if (phase.is<AppPhase::Done>())
        return QStringLiteral("done");
    if (phase.is<AppPhase::Error>())
        return QStringLiteral("error");
    if (phase.is<AppPhase::Canceled>())
        return QStringLiteral("canceled");
    return QStringLiteral("idle");
}

} // namespace vocapel
