#include "ErrorReportModel.h"

#include "Foundation/LogTimestamp.h"
#include "Net/HTTPSession.h"
#include "Reports/BugReportEnvironment.h"
#include "Reports/BugReportSupport.h"
#include "Reports/CrashDetector.h"
#include "Reports/MemoryFootprintProbe.h"
#include "Reports/Reports.h"
#include "State/AppState.h"
#include "State/MainThreadTimer.h"
#include "Storage/AppLogger.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTimer>

namespace vocapel {

namespace {

constexpr qint64 cooldownMilliseconds
    = std::chrono::milliseconds(ErrorReportModel::cooldown).count();

QString memoryLogLine(const std::optional<MemoryFootprintSample>& sample)
{
    return sample ? MemoryFootprint::logLine(*sample) : QStringLiteral("mem: unavailable");
}

} // namespace

ErrorReportModel::Environment ErrorReportModel::Environment::system()
{
    return {
        [] { return QDateTime::currentDateTimeUtc(); },
        mainThreadTimer,
        [] { return MemoryFootprint::current(); },
        [] { return BugReportDestination::fromSettings(QSettings()); },
    };
}

ErrorReportModel::ErrorReportModel(QString homeDirectory, QString userName, QObject* parent)
    : ErrorReportModel(std::move(homeDirectory), std::move(userName), Environment::system(), parent)
{
}

ErrorReportModel::ErrorReportModel(
    QString homeDirectory, QString userName, Environment environment, QObject* parent)
    : QObject(parent)
    , m_homeDirectory(std::move(homeDirectory))
    , m_userName(std::move(userName))
    , m_environment(std::move(environment))
    , m_settingsFile(QSettings().fileName())
{
}

// Releasing the handles cancels both timers.
ErrorReportModel::~ErrorReportModel() = default;

std::optional<QString> ErrorReportModel::resultText() const
{
    if (!m_result)
        return std::nullopt;
    return resultText(*m_result);
}

QString ErrorReportModel::resultText(BugReportOutcome outcome)
{
    switch (outcome) {
    case BugReportOutcome::sent:
        return QStringLiteral("送信しました。ありがとうございます");
    case BugReportOutcome::rateLimited:
        return QStringLiteral("送りすぎです。1 分待ってからもう一度");
    case BugReportOutcome::rejected:
        return QStringLiteral("送信内容に問題があります（アプリを最新にしてください）");
    case BugReportOutcome::failed:
        break;
    }
    return QStringLiteral("送信できませんでした（通信を確認してください）");
}

bool ErrorReportModel::hasReportService() const
{
    return m_environment.destination().isUsable();
}

void ErrorReportModel::send(AppState& state, std::shared_ptr<HTTPSession> session)
{
    const QDateTime now = m_environment.now();
    if (m_isSending)
        return;
    if (m_lastSentAt && m_lastSentAt->msecsTo(now) < cooldownMilliseconds)
        return;
    const BugReportDestination destination = m_environment.destination();
    if (!destination.isUsable()) {
        // No result and no cooldown: there is nothing the user could wait for or retry.
        state.logger().log(QStringLiteral("[error-report] not sent: no report service is set"));
        return;
    }
    m_resultTask.reset();
    m_cooldownTask.reset();
    setResult(std::nullopt);
    setIsSending(true);
    setCanSend(false);
    setLastSentAt(now);
    startCooldown(cooldown);

    const std::optional<QString> errorText = state.reports().reportErrorText();

    AppLogger& logger = state.logger();
    logger.log(memoryLogLine(m_environment.sampleMemory()));
    const QString diagnostics = state.reports().memoryDiagnosticsSummary();
    logger.log(QStringLiteral("mem: diag ") + diagnostics);

    const QString version = QCoreApplication::applicationVersion();
    std::optional<QString> scrubbedError;
    if (errorText)
        scrubbedError = scrubbed(*errorText);
    const BugReport report = BugReportSupport::make(QStringLiteral("mac"),
        version.isEmpty() ? QStringLiteral("-") : version, BugReportEnvironment::os(),
        composeMessage(state, now, errorText, diagnostics), std::nullopt, scrubbedError,
        scrubbed(logger.tail(BugReportSupport::logLines)), true, QLocale().name(),
        QStringLiteral("bug"), std::nullopt);

    state.jobs().run(
        this,
        [report, session, destination] {
            if (!session)
                return BugReportOutcome::failed;
            return BugReportSupport::send(report, *session, destination);
        },
        [this, state = QPointer<AppState>(&state)](JobOutcome<BugReportOutcome> outcome) {
            finish(outcome.succeeded() ? outcome.value() : BugReportOutcome::failed, state);
        });
}

QString ErrorReportModel::composeMessage(AppState& state, const QDateTime& now,
    const std::optional<QString>& errorText, const QString& diagnostics) const
{
    QString message
        = QStringLiteral("手動送信: 直近のエラー（") + localTimestamp(now) + QStringLiteral("）");
    if (!errorText)
        message += QStringLiteral("／エラー表示なし");
    if (const auto sample = m_environment.sampleMemory()) {
        const double uptime = double(state.reports().launchDate().msecsTo(now)) / 1000.0;
        message += QStringLiteral("／メモリ: 現在 ") + MemoryFootprint::format(sample->footprint)
            + QStringLiteral("・最大 ") + MemoryFootprint::format(sample->peakFootprint)
            + QStringLiteral("・malloc ") + MemoryFootprint::format(sample->mallocSizeInUse)
            + QStringLiteral("・起動から ") + MemoryFootprint::formatUptime(uptime)
            + QStringLiteral("／診断: ");
    } else {
        message += QStringLiteral("／メモリ: 取得できず／診断: ");
    }
    return message + diagnostics;
}

void ErrorReportModel::finish(BugReportOutcome outcome, AppState* state)
{
    if (state) {
        state->logger().log(outcome == BugReportOutcome::sent
                ? QStringLiteral("[error-report] sent")
                : QStringLiteral("[error-report] failed(%1)").arg(toString(outcome)));
    }
    setResult(outcome);
    setIsSending(false);
    setCanSend(cooldownOver());
    m_resultTask = m_environment.after(resultDuration, [model = QPointer(this)] {
        if (model)
            model->setResult(std::nullopt);
    });
}

void ErrorReportModel::endCooldown()
{
    if (m_isSending) {
        // The end of the upload enables sending.
        setCanSend(false);
        return;
    }
    if (!cooldownOver() && m_lastSentAt) {
        // Woken before the 10 s were over by the wall clock: wait for the rest, or the
        // buttons would stay disabled with nothing left to enable them.
        setCanSend(false);
        const qint64 remaining = cooldownMilliseconds - m_lastSentAt->msecsTo(m_environment.now());
        startCooldown(std::chrono::milliseconds(std::max<qint64>(remaining, 1)));
        return;
    }
    setCanSend(true);
}

void ErrorReportModel::startCooldown(std::chrono::milliseconds delay)
{
    m_cooldownTask = m_environment.after(delay, [model = QPointer(this)] {
        if (model)
            model->endCooldown();
    });
}

bool ErrorReportModel::cooldownOver() const
{
    return !m_lastSentAt || m_lastSentAt->msecsTo(m_environment.now()) >= cooldownMilliseconds;
}

QString ErrorReportModel::scrubbed(const QString& text) const
{
    return CrashDetector::scrubbed(text, m_homeDirectory, m_userName);
}

void ErrorReportModel::setIsSending(bool value)
{
    if (m_isSending == value)
        return;
    m_isSending = value;
    emit isSendingChanged();
}

void ErrorReportModel::setResult(const std::optional<BugReportOutcome>& value)
{
    if (m_result == value)
        return;
    m_result = value;
    emit resultChanged();
}

void ErrorReportModel::setLastSentAt(const std::optional<QDateTime>& value)
{
    if (m_lastSentAt == value)
        return;
    m_lastSentAt = value;
    emit lastSentAtChanged();
}

void ErrorReportModel::setCanSend(bool value)
{
    if (m_canSend == value)
        return;
    m_canSend = value;
    emit canSendChanged();
}

} // namespace vocapel
