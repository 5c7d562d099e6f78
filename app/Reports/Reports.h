#pragma once

#include "Reports/ErrorReportModel.h"
#include "Reports/MemoryFootprint.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class Clock;
class AppLogger;
class AppState;
class DataStore;
class FailureGuidance;
class History;
class RecorderProtocol;

// What reports carry about the running program: the manual error report, the error text a
// report sends, the crash-report preference chosen in the crash alert, and the memory watch
// with its diagnostics summary. Main thread only.
class Reports final : public QObject {
    Q_OBJECT

public:
    using MemorySampler = std::function<std::optional<MemoryFootprintSample>()>;

    // `state`: the configuration, the phase, the status line and its last warning, the level
    // meter and the theme picture count still live in the state; nothing else of it is used.
    // `clock`: the calendar; the launch date is its time now.
    Reports(AppState& state, std::shared_ptr<DataStore> store, std::shared_ptr<AppLogger> logger,
        std::shared_ptr<RecorderProtocol> recorder, History& history, FailureGuidance& failures,
        std::shared_ptr<Clock> clock, ErrorReportModel::Environment errorReportEnvironment,
        QObject* parent = nullptr);

    // The manual error report, one for the run, made with the user's home directory and
    // login name.
    ErrorReportModel& errorReport() const { return *m_errorReport; }
    // The error text a report carries: the recent API error's message, else the last
    // warning status line; none when neither exists.
    std::optional<QString> reportErrorText() const;
    // Stores the normalized crash-report preference the user chose in the crash alert and
    // saves the configuration; a failed save is logged and leaves the configuration as it was.
    void applyCrashReportPolicyFromPrompt(const QString& policy);

    // At most once a minute: logs when the footprint first reaches a new whole GiB.
    void watchMemory(double now, const MemorySampler& sample);
    // The same with the process's own footprint.
    void watchMemory(double now);
    QString memoryDiagnosticsSummary() const;
    QString memoryPhaseName() const;
    // When the program started (the calendar clock when the reports were made).
    const QDateTime& launchDate() const { return m_launchDate; }
    // The highest whole GiB the footprint has reached so far (0 before any warning).
    int memoryStep() const { return m_memoryStep; }

private:
    void log(const QString& line) const;

    AppState& m_state;
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<AppLogger> m_logger;
    std::shared_ptr<RecorderProtocol> m_recorder;
    History& m_history;
    FailureGuidance& m_failures;
    std::shared_ptr<Clock> m_clock;
    // A child, built with the reports.
    ErrorReportModel* m_errorReport = nullptr;

    std::optional<double> m_lastMemorySampleAt;
    int m_memoryStep = 0;
    QDateTime m_launchDate;
};

} // namespace vocapel
