#pragma once

#include "Reports/BugReport.h"
#include "Reports/BugReportDestination.h"
#include "Reports/MemoryFootprint.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class AppState;
class HTTPSession;

// The manual error report behind the home page's and the settings page's send buttons:
// one click sends the last error text, the log's tail, the version, the system and a
// memory summary. At most one report starts per 10 s; the outcome shows for 8 s.
// Main thread only; the upload itself runs on the state's job pool.
class ErrorReportModel final : public QObject {
    Q_OBJECT

public:
    // Releasing the handle cancels the timer without running it.
    using TimerHandle = std::shared_ptr<void>;
    using Timer
        = std::function<TimerHandle(std::chrono::milliseconds delay, std::function<void()> fire)>;

    // What the model reads from the world; tests replace it.
    struct Environment {
        std::function<QDateTime()> now;
        // Runs `fire` once on the main thread after `delay`.
        Timer after;
        std::function<std::optional<MemoryFootprintSample>()> sampleMemory;
        // The service and its token, read at every send and whenever a view asks whether
        // one is set.
        std::function<BugReportDestination()> destination;

        // The system clock, main-thread timers, the process's memory and the user defaults.
        static Environment system();
    };

    static constexpr std::chrono::seconds cooldown{10};
    static constexpr std::chrono::seconds resultDuration{8};

    ErrorReportModel(QString homeDirectory, QString userName, QObject* parent = nullptr);
    ErrorReportModel(QString homeDirectory, QString userName, Environment environment,
        QObject* parent = nullptr);
    ~ErrorReportModel() override;

    // Sends one report about `state` through `session`, unless a send runs or one started
    // less than 10 s ago. Returns at once; the outcome arrives later on the main thread.
    // Without a report service nothing starts and nothing changes but a line in the log.
    void send(AppState& state, std::shared_ptr<HTTPSession> session);

    // Whether the user defaults name a usable report service; read anew at every call.
    bool hasReportService() const;
    // The user-defaults file the report service is set in, for the texts that say where.
    const QString& settingsFile() const { return m_settingsFile; }

    bool isSending() const { return m_isSending; }
    const std::optional<BugReportOutcome>& result() const { return m_result; }
    const std::optional<QDateTime>& lastSentAt() const { return m_lastSentAt; }
    bool canSend() const { return m_canSend; }
    // The Japanese text for `result`; none without a result.
    std::optional<QString> resultText() const;
    static QString resultText(BugReportOutcome outcome);

    const QString& homeDirectory() const { return m_homeDirectory; }
    const QString& userName() const { return m_userName; }

signals:
    void isSendingChanged();
    void resultChanged();
    void lastSentAtChanged();
    void canSendChanged();

private:
    QString composeMessage(AppState& state, const QDateTime& now,
        const std::optional<QString>& errorText, const QString& diagnostics) const;
    void finish(BugReportOutcome outcome, AppState* state);
    // Runs endCooldown after `delay`.
    void startCooldown(std::chrono::milliseconds delay);
    void endCooldown();
    // No send started, or the last one at least 10 s before now.
    bool cooldownOver() const;
    QString scrubbed(const QString& text) const;

    void setIsSending(bool value);
    void setResult(const std::optional<BugReportOutcome>& value);
    void setLastSentAt(const std::optional<QDateTime>& value);
    void setCanSend(bool value);

    QString m_homeDirectory;
    QString m_userName;
    Environment m_environment;
    QString m_settingsFile;

    bool m_isSending = false;
    std::optional<BugReportOutcome> m_result;
    std::optional<QDateTime> m_lastSentAt;
    bool m_canSend = true;
    TimerHandle m_resultTask;
    TimerHandle m_cooldownTask;
};

} // namespace vocapel
