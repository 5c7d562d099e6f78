#include "Reports/CrashReportPrompt.h"

#include "ErrorReportModel.h"
#include "Net/HTTPSession.h"
#include "Reports/BugReportDestination.h"
#include "Reports/BugReportSupport.h"
#include "Reports/Reports.h"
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

// The crash alert; `answered` runs with whether to send and the preference after the
// alert: the answer when the box is ticked, else "ask".
void askUser(AppState& state, std::function<void(bool send, const QString& chosen)> answered)
{
    AlertRequest request;
    request.style = AlertRequest::Style::warning;
    request.messageText = alertMessage;
    request.informativeText = alertInformation;
    request.buttons = {sendButton, dontSendButton};
    request.checkBoxTitle = rememberChoice;
    state.alerts().ask(request, &state, [answered](const AlertResponse& response) {
        const bool send = response.button == 0;
        if (!response.checkBoxChecked)
            answered(send, CrashReportPolicy::ask);
        else
            answered(send, send ? CrashReportPolicy::always : CrashReportPolicy::never);
    });
}

void logOutcome(AppLogger& logger, BugReportOutcome outcome)
{
    logger.log(outcome == BugReportOutcome::sent
            ? QStringLiteral("[crash-report] sent")
            : QStringLiteral("[crash-report] failed(%1)").arg(toString(outcome)));
}

// Handled whatever happens next: a crash log is offered once.
void recordHandled(const PendingCrashReport& report, QSettings& defaults)
{
    defaults.setValue(lastHandledFileKey, QFileInfo(report.file).fileName());
    defaults.sync();
}

// The steps once the preference or the user's answer has decided; whether an upload was
// started.
bool finish(const PendingCrashReport& report, AppState& state, QSettings& defaults,
    const std::shared_ptr<HTTPSession>& session, bool send)
{
    recordHandled(report, defaults);
    if (!send)
        return false;

    AppLogger& logger = state.logger();
    BugReport bugReport;
    try {
        bugReport = report.report(state.reports().reportErrorText(), logger,
            state.reports().errorReport().homeDirectory(),
            state.reports().errorReport().userName());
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

void handle(const PendingCrashReport& report, AppState& state, std::shared_ptr<QSettings> defaults,
    std::shared_ptr<HTTPSession> session, std::function<void(bool uploadStarted)> done)
{
    const QString policy = CrashReportPolicy::normalized(state.config().crashReportPolicy);
    // A question whose "send" could reach nobody is not asked, nor is anything sent; the log
    // still counts as offered, so the next start does not find it again. "never" sends
    // nothing anyway and says nothing, as with a service.
    if (policy != CrashReportPolicy::never
        && !BugReportDestination::fromSettings(*defaults).isUsable()) {
        recordHandled(report, *defaults);
        state.logger().log(QStringLiteral("[crash-report] not sent: no report service is set"));
        if (done)
            done(false);
        return;
    }
    if (policy != CrashReportPolicy::ask) {
        const bool started
            = finish(report, state, *defaults, session, policy == CrashReportPolicy::always);
        if (done)
            done(started);
        return;
    }
    // The alert is not waited for: the launch goes on, and the steps follow the answer.
    askUser(state,
        [report, state = &state, defaults, session, done, policy](
            bool send, const QString& chosen) {
            if (chosen != policy)
                state->reports().applyCrashReportPolicyFromPrompt(chosen);
            const bool started = finish(report, *state, *defaults, session, send);
            if (done)
                done(started);
        });
}

} // namespace vocapel::CrashReportPrompt
