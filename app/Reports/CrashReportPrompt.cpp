#include "Reports/CrashReportPrompt.h"

#include "ErrorReportModel.h"
#include "Net/HTTPSession.h"
#include "Reports/BugReportDestination.h"
#include "Reports/BugReportSupport.h"
#include "Settings/CrashReportPolicy.h"
#include "State/AlertPresenting.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>

#include <cerrno>
#include <csignal>

namespace vocapel::CrashReportPrompt {

namespace {

const QString crashLogPrefix = QStringLiteral("Vocapel-");
const QString crashLogExtension = QStringLiteral("ips");

std::optional<QString> lastHandledFile(const QSettings& defaults)
{
    const QVariant value = defaults.value(lastHandledFileKey);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// The preference after the alert: the answer when the box is ticked, else "ask".
QString askUser(AppState& state, bool& send)
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = alertMessage;
    request.informativeText = alertInformation;
    request.buttons = {sendButton, dontSendButton};
    request.checkBoxTitle = rememberChoice;
    const AlertResponse response = state.alerts->run(request);
    send = response.button == 0;
    if (!response.checkBoxChecked)
        return CrashReportPolicy::ask;
    return send ? CrashReportPolicy::always : CrashReportPolicy::never;
}

void logOutcome(AppLogger& logger, BugReportOutcome outcome)
{
    logger.log(outcome == BugReportOutcome::sent
            ? QStringLiteral("[crash-report] sent")
            : QStringLiteral("[crash-report] failed(%1)").arg(toString(outcome)));
}

} // namespace

bool isProcessAlive(qint32 pid)
{
    // pid 0 and negative ids name process groups, never the marked process.
    if (pid <= 0)
        return true;
    if (::kill(pid, 0) == 0)
        return true;
    return errno != ESRCH;
}

QList<CrashDetector::CrashLogCandidate> crashLogs(const QString& directory)
{
    QList<CrashDetector::CrashLogCandidate> candidates;
    const QFileInfoList entries = QDir(directory).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!name.startsWith(crashLogPrefix) || entry.suffix() != crashLogExtension)
            continue;
        // Judged without following links: a link would upload whatever it points to.
        if (entry.isSymLink() || !entry.isFile())
            continue;
        const QDateTime modified = entry.lastModified().toUTC();
        if (!modified.isValid())
            continue;
        candidates.append({name, modified});
    }
    return candidates;
}

std::optional<PendingCrashReport> pending(
    const std::optional<RunningMarker>& marker, const QSettings& defaults, const QString& directory)
{
    if (!marker || isProcessAlive(marker->pid))
        return std::nullopt;
    const std::optional<QString> name = CrashDetector::pendingCrashFile(
        marker, false, crashLogs(directory), lastHandledFile(defaults));
    if (!name)
        return std::nullopt;
    return PendingCrashReport{*marker, QDir(directory).filePath(*name)};
}

bool handle(const PendingCrashReport& report, AppState& state, QSettings& defaults,
    std::shared_ptr<HTTPSession> session)
{
    const QString policy = CrashReportPolicy::normalized(state.config().crashReportPolicy);
    bool send = policy == CrashReportPolicy::always;
    if (policy == CrashReportPolicy::ask) {
        const QString chosen = askUser(state, send);
        if (chosen != policy)
            state.applyCrashReportPolicyFromPrompt(chosen);
    }
    // Handled whatever happens next: a crash log is offered once.
    defaults.setValue(lastHandledFileKey, QFileInfo(report.file).fileName());
    defaults.sync();
    if (!send)
        return false;

    AppLogger& logger = state.logger();
    BugReport bugReport;
    try {
        bugReport = report.report(state.reportErrorText(), logger,
            state.errorReport().homeDirectory(), state.errorReport().userName());
    } catch (const std::exception&) {
        logOutcome(logger, BugReportOutcome::failed);
        return true;
    }
    const BugReportDestination destination = BugReportDestination::fromSettings(defaults);
    state.jobs().run(
        &state,
        [bugReport, session, destination] {
            if (!session)
                return BugReportOutcome::failed;
            return BugReportSupport::send(bugReport, *session, destination);
        },
        [state = QPointer<AppState>(&state)](JobOutcome<BugReportOutcome> outcome) {
            if (state)
                logOutcome(state->logger(),
                    outcome.succeeded() ? outcome.value() : BugReportOutcome::failed);
        });
    return true;
}

} // namespace vocapel::CrashReportPrompt
