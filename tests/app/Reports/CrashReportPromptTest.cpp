#include "Reports/CrashReportPrompt.h"
#include "Dictation/DictationSession.h"

#include "Failures/FailureGuidance.h"
#include "Foundation/FileError.h"
#include "Net/QtHttpSession.h"
#include "Reports/BugReportDestination.h"
#include "Reports/BugReportSupport.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"

#include "support/AppStateRig.h"
#include "support/LocalHttpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <atomic>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QDateTime runStart
    = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600, Qt::UTC);

void writeFile(const QString& path, const QByteArray& bytes, int secondsAfterStart = 10)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(
        file.setFileTime(runStart.addSecs(secondsAfterStart), QFileDevice::FileModificationTime));
}

// A process id that no process has any more: a child that has ended and been reaped.
qint32 endedProcessId()
{
    QProcess child;
    child.start(QStringLiteral("true"), {});
    EXPECT_TRUE(child.waitForStarted());
    const auto pid = qint32(child.processId());
    EXPECT_TRUE(child.waitForFinished());
    return pid;
}

class CrashFolder : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath(QStringLiteral("DiagnosticReports")); }
    QString inFolder(const QString& name) const { return QDir(folder()).filePath(name); }
    RunningMarker marker(qint32 pid) const { return {runStart, QStringLiteral("1.0.0"), pid}; }

    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        defaults.clear();
    }

    QTemporaryDir dir;
    QSettings defaults{dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat};
};

TEST_F(CrashFolder, OnlyRegularVocapelIpsFilesAreCrashLogs)
{
    const QString outside = dir.filePath(QStringLiteral("secret.txt"));
    writeFile(outside, "not a crash log");
    writeFile(inFolder(QStringLiteral("Vocapel-2025-b.ips")), "b", 20);
    writeFile(inFolder(QStringLiteral("Vocapel-2025-a.ips")), "a", 10);
    writeFile(inFolder(QStringLiteral("Vocapel-upper.IPS")), "x", 50);
    writeFile(inFolder(QStringLiteral("Vocapel-text.ips.txt")), "x", 50);
    writeFile(inFolder(QStringLiteral("vocapel-lower.ips")), "x", 50);
    writeFile(inFolder(QStringLiteral("Other-1.ips")), "x", 50);
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("Vocapel-folder.ips")));
    ASSERT_TRUE(QFile::link(outside, inFolder(QStringLiteral("Vocapel-link.ips"))));
    ASSERT_TRUE(QFile::link(
        dir.filePath(QStringLiteral("gone")), inFolder(QStringLiteral("Vocapel-dangling.ips"))));

    const QList<CrashDetector::CrashLogCandidate> logs = CrashReportPrompt::crashLogs(folder());
    ASSERT_EQ(logs.size(), 2);
    EXPECT_EQ(
        logs[0], (CrashDetector::CrashLogCandidate{"Vocapel-2025-a.ips", runStart.addSecs(10)}));
    EXPECT_EQ(
        logs[1], (CrashDetector::CrashLogCandidate{"Vocapel-2025-b.ips", runStart.addSecs(20)}));
    EXPECT_TRUE(CrashReportPrompt::crashLogs(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST_F(CrashFolder, PendingNeedsAnEndedRunAndAnUnhandledLogOfIt)
{
    writeFile(inFolder(QStringLiteral("Vocapel-old.ips")), "old", -5);
    writeFile(inFolder(QStringLiteral("Vocapel-new.ips")), "new", 30);
    const qint32 ended = endedProcessId();
    struct Case {
        const char* name;
        std::optional<RunningMarker> marker;
        QVariant lastHandled;
        QString directory;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"no marker", std::nullopt, {}, folder(), std::nullopt},
        {"our own process", marker(qint32(::getpid())), {}, folder(), std::nullopt},
        {"the system's first process", marker(1), {}, folder(), std::nullopt},
        {"ended run", marker(ended), {}, folder(), inFolder(QStringLiteral("Vocapel-new.ips"))},
        {"newest handled", marker(ended), QStringLiteral("Vocapel-new.ips"), folder(),
            std::nullopt},
        {"other handled", marker(ended), QStringLiteral("Vocapel-old.ips"), folder(),
            inFolder(QStringLiteral("Vocapel-new.ips"))},
        {"handled value not a text", marker(ended), QStringList{"Vocapel-new.ips", "x"}, folder(),
            inFolder(QStringLiteral("Vocapel-new.ips"))},
        {"no folder", marker(ended), {}, dir.filePath(QStringLiteral("missing")), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.clear();
        if (c.lastHandled.isValid())
            defaults.setValue(CrashReportPrompt::lastHandledFileKey, c.lastHandled);
        const auto pending = CrashReportPrompt::pending(c.marker, defaults, c.directory);
        EXPECT_EQ(pending ? std::optional(pending->file) : std::nullopt, c.expected);
        if (pending) {
            EXPECT_EQ(pending->marker, *c.marker);
        }
    }
}

TEST(CrashReportPromptProcess, OnlyAMissingProcessIsDead)
{
    EXPECT_TRUE(CrashReportPrompt::isProcessAlive(qint32(::getpid())));
    EXPECT_FALSE(CrashReportPrompt::isProcessAlive(endedProcessId()));
    // Ids that name process groups never count as the marked run being gone.
    EXPECT_TRUE(CrashReportPrompt::isProcessAlive(0));
    EXPECT_TRUE(CrashReportPrompt::isProcessAlive(-1));
}

// ---- The report ----

class PendingReport : public CrashFolder {
protected:
    PendingCrashReport pendingWith(const QByteArray& crash)
    {
        const QString path = inFolder(QStringLiteral("Vocapel-x.ips"));
        writeFile(path, crash);
        // The crashed run started at 18:15:02 local time.
        return {
            {QDateTime(QDate(2025, 1, 31), QTime(18, 15, 2)), QStringLiteral("0.9.1"), 77}, path};
    }

    AppLogger logger{dir.path()};
};

TEST_F(PendingReport, CarriesTheScrubbedCrashAndLogWithTheCrashedRunsData)
{
    logger.log(QStringLiteral("opened /home/alice/Documents for alice"));
    const PendingCrashReport pending
        = pendingWith("Process: /home/alice/bin/vocapel\nUser: alice\n");

    const BugReport report = pending.report(
        QStringLiteral("/home/alice/error by alice"), logger, "/home/alice", "alice");

    EXPECT_EQ(report.app, QStringLiteral("mac"));
    EXPECT_EQ(report.kind, QStringLiteral("crash"));
    EXPECT_EQ(report.version, QStringLiteral("0.9.1"));
    EXPECT_EQ(report.message,
        QStringLiteral("自動: 前回の予期しない終了（2025-01-31 18:15:02 に起動した回）"));
    EXPECT_EQ(report.crash, QStringLiteral("Process: ~/bin/vocapel\nUser: <user>\n"));
    ASSERT_TRUE(report.log.has_value());
    EXPECT_TRUE(report.log->endsWith(QStringLiteral("opened ~/Documents for <user>")));
    EXPECT_FALSE(report.log->contains(QStringLiteral("alice")));
    // The error text goes in as it is.
    EXPECT_EQ(report.error, QStringLiteral("/home/alice/error by alice"));
    EXPECT_EQ(report.email, std::nullopt);
    EXPECT_FALSE(report.os.isEmpty());
}

TEST_F(PendingReport, LongCrashLogIsCutTo60000Characters)
{
    QByteArray crash(60000, 'x');
    crash += "TAIL";
    const BugReport report = pendingWith(crash).report(std::nullopt, logger, "/h", "u");
    EXPECT_EQ(report.crash, QString(60000, u'x'));
    EXPECT_EQ(report.error, std::nullopt);
}

TEST_F(PendingReport, UnreadableCrashLogThrows)
{
    const PendingCrashReport notText = pendingWith("ok \xff\xfe broken");
    EXPECT_THROW(notText.report(std::nullopt, logger, "/h", "u"), FileError);
    PendingCrashReport gone = pendingWith("x");
    ASSERT_TRUE(QFile::remove(gone.file));
    EXPECT_THROW(gone.report(std::nullopt, logger, "/h", "u"), FileError);
}

// ---- Handling at launch ----

class CrashHandling : public CrashFolder {
protected:
    static inline const QString token = QStringLiteral("0123456789abcdef0123456789abcdef");

    void SetUp() override
    {
        CrashFolder::SetUp();
        crashFile = inFolder(QStringLiteral("Vocapel-2025-01-31-181502-77.ips"));
        writeFile(crashFile, "Thread 0 crashed\n");
        defaults.setValue(BugReportDestination::originKey, server.origin().toString());
        defaults.setValue(BugReportDestination::tokenKey, token);
        defaults.sync();
        // What the defaults held when the upload arrived.
        server.setResponder([path = defaults.fileName(), this](const RecordedRequest&) {
            handledAtUpload = QSettings(path, QSettings::IniFormat)
                                  .value(CrashReportPrompt::lastHandledFileKey)
                                  .toString();
            return ScriptedReply::json(status, "{}");
        });
    }

    AppState& make(const QString& policy)
    {
        rig.alerts->requests.clear();
        AppState& state = rig.makeQuiet(
            AppStateRig::configWith([&](AppConfig& c) { c.crashReportPolicy = policy; }));
        linesAtMake = rig.logLines().size();
        return state;
    }

    PendingCrashReport pending() const
    {
        return {{runStart, QStringLiteral("0.9.1"), 77}, crashFile};
    }

    // Handles the pending crash and answers its alert, if one was asked; whether an upload
    // was started, none when the handling never finished.
    std::optional<bool> handle(AppState& state)
    {
        std::optional<bool> started;
        CrashReportPrompt::handle(
            pending(), state, sharedDefaults(), session, [&](bool upload) { started = upload; });
        rig.alerts->answerAll();
        return started;
    }
    // The fixture's defaults, which outlive every handling.
    std::shared_ptr<QSettings> sharedDefaults()
    {
        return std::shared_ptr<QSettings>(std::shared_ptr<void>(), &defaults);
    }

    QString savedPolicy() { return rig.store->loadConfig().crashReportPolicy; }
    QString handledFile()
    {
        return defaults.value(CrashReportPrompt::lastHandledFileKey).toString();
    }

    // The lines logged since the last make().
    QStringList linesOfThisRun() const { return rig.logLines().mid(linesAtMake); }
    // Waits for the upload's log line.
    bool waitForLine(const QString& line)
    {
        return QTest::qWaitFor([&] { return linesOfThisRun().contains(line); });
    }

    AppStateRig rig;
    LocalHttpServer server;
    std::shared_ptr<QtHttpSession> session = std::make_shared<QtHttpSession>();
    QString crashFile;
    std::atomic<int> status = 200;
    QString handledAtUpload;
    qsizetype linesAtMake = 0;
};

TEST_F(CrashHandling, PreferenceDecidesAlertUploadAndNewPreference)
{
    struct Case {
        const char* name;
        QString policy;
        std::optional<AlertResponse> answer; // none: no alert expected
        bool sends;
        QString policyAfter;
    };
    const auto answer = [](int button, bool ticked) {
        AlertResponse response;
        response.button = button;
        response.checkBoxChecked = ticked;
        return std::optional(response);
    };
    const Case cases[] = {
        {"never", "never", std::nullopt, false, "never"},
        {"always", "always", std::nullopt, true, "always"},
        {"ask, send once", "ask", answer(0, false), true, "ask"},
        {"ask, not now", "ask", answer(1, false), false, "ask"},
        {"ask, always send", "ask", answer(0, true), true, "always"},
        {"ask, never send", "ask", answer(1, true), false, "never"},
        {"ask, closed with the box ticked", "ask", answer(-1, true), false, "never"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.remove(CrashReportPrompt::lastHandledFileKey);
        const qsizetype before = server.requests().size();
        AppState& state = make(c.policy);
        if (c.answer)
            rig.alerts->responses = {*c.answer};

        EXPECT_EQ(handle(state), std::optional(c.sends));

        EXPECT_EQ(handledFile(), QStringLiteral("Vocapel-2025-01-31-181502-77.ips"));
        EXPECT_EQ(state.config().crashReportPolicy, c.policyAfter);
        EXPECT_EQ(savedPolicy(), c.policyAfter);
        ASSERT_EQ(rig.alerts->requests.size(), c.answer ? 1 : 0);
        if (c.answer) {
            const AlertRequest& alert = rig.alerts->requests[0];
            EXPECT_EQ(alert.style, AlertRequest::Style::warning);
            EXPECT_EQ(alert.messageText, QStringLiteral("前回、ボカペルが予期せず終了しました"));
            EXPECT_EQ(alert.informativeText,
                QStringLiteral("クラッシュレポートを作者に送信しますか？\n送るのは発生時刻・アプリ"
                               "のバージョン・OS・クラッシュログ（スタックトレース）・アプリのロ"
                               "グ末尾 200 行です。録音した内容や API キーは含まれません。"));
            EXPECT_EQ(alert.buttons, (QStringList{"送信する", "送信しない"}));
            EXPECT_EQ(alert.checkBoxTitle, QStringLiteral("今後は確認せずに、この選択を使う"));
        }
        if (c.sends) {
            ASSERT_TRUE(waitForLine(QStringLiteral("[crash-report] sent")));
            ASSERT_EQ(server.requests().size(), before + 1);
            const RecordedRequest request = server.requests().last();
            EXPECT_EQ(request.path, "/api/report");
            EXPECT_EQ(request.header("X-Vocapel-Token"), token.toLatin1());
            const auto report = BugReportSupport::decoded(request.body);
            ASSERT_TRUE(report.has_value());
            EXPECT_EQ(report->kind, QStringLiteral("crash"));
            EXPECT_EQ(report->version, QStringLiteral("0.9.1"));
            EXPECT_EQ(report->crash, QStringLiteral("Thread 0 crashed\n"));
            EXPECT_EQ(handledAtUpload, QStringLiteral("Vocapel-2025-01-31-181502-77.ips"));
        } else {
            // Nothing was started that could still post.
            EXPECT_EQ(state.jobs().activeCount(), 0);
            EXPECT_EQ(server.requests().size(), before);
            EXPECT_FALSE(linesOfThisRun().join('\n').contains(QStringLiteral("[crash-report]")));
        }
        rig.destroy();
    }
}

TEST_F(CrashHandling, WithoutAUsableServiceNothingIsAskedOrSentAndTheLogCountsAsOffered)
{
    struct Service {
        const char* name;
        QVariant origin;
        QVariant token;
    };
    const Service services[] = {
        {"none set", {}, {}},
        {"malformed token", server.origin().toString(), QStringLiteral("not-a-token")},
        {"plain http to another host", QStringLiteral("http://reports.example"), token},
    };
    const qint32 ended = endedProcessId();
    for (const Service& service : services) {
        for (const QString policy : {"ask", "always", "never"}) {
            SCOPED_TRACE(std::string(service.name) + ", " + policy.toStdString());
            defaults.clear();
            if (service.origin.isValid())
                defaults.setValue(BugReportDestination::originKey, service.origin);
            if (service.token.isValid())
                defaults.setValue(BugReportDestination::tokenKey, service.token);
            const qsizetype before = server.requests().size();
            AppState& state = make(policy);
            // "送信する" with the box ticked, were the question asked.
            rig.alerts->responses = {AlertResponse{0, {}, true}};

            EXPECT_EQ(handle(state), std::optional(false));

            EXPECT_EQ(rig.alerts->requests.size(), 0);
            EXPECT_EQ(state.jobs().activeCount(), 0);
            EXPECT_EQ(server.requests().size(), before);
            EXPECT_EQ(handledFile(), QStringLiteral("Vocapel-2025-01-31-181502-77.ips"));
            // Found no more at the next start.
            EXPECT_FALSE(CrashReportPrompt::pending(marker(ended), defaults, folder()));
            EXPECT_EQ(state.config().crashReportPolicy, policy);
            EXPECT_EQ(savedPolicy(), policy);
            // "never" says nothing, as it does with a service.
            EXPECT_EQ(linesOfThisRun().filter(QStringLiteral("[crash-report]")),
                policy == QStringLiteral("never")
                    ? QStringList()
                    : QStringList{
                        QStringLiteral("[crash-report] not sent: no report service is set")});
            rig.destroy();
        }
    }
}

// The launch does not wait for the alert: the crash log is marked handled and the report
// sent only in the answer's handler, and not at all once the state is gone.
TEST_F(CrashHandling, TheStepsAfterTheAlertWaitForItsAnswer)
{
    const qsizetype before = server.requests().size();
    AppState& state = make("ask");
    rig.alerts->responses = {AlertResponse{0, {}, true}};
    std::optional<bool> started;

    CrashReportPrompt::handle(
        pending(), state, sharedDefaults(), session, [&](bool upload) { started = upload; });

    EXPECT_EQ(rig.alerts->openCount(), 1);
    EXPECT_EQ(started, std::nullopt);
    EXPECT_EQ(handledFile(), QString());
    EXPECT_EQ(savedPolicy(), QStringLiteral("ask"));
    EXPECT_EQ(state.jobs().activeCount(), 0);
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(started, std::optional(true));
    EXPECT_EQ(handledFile(), QStringLiteral("Vocapel-2025-01-31-181502-77.ips"));
    EXPECT_EQ(savedPolicy(), QStringLiteral("always"));
    ASSERT_TRUE(waitForLine(QStringLiteral("[crash-report] sent")));
    EXPECT_EQ(server.requests().size(), before + 1);

    rig.destroy();
    defaults.remove(CrashReportPrompt::lastHandledFileKey);
    AppState& next = make("ask");
    rig.alerts->responses = {AlertResponse{0, {}, false}};
    started.reset();
    CrashReportPrompt::handle(
        pending(), next, sharedDefaults(), session, [&](bool upload) { started = upload; });
    rig.destroy();
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(started, std::nullopt);
    EXPECT_EQ(handledFile(), QString());
    EXPECT_EQ(server.requests().size(), before + 1);
}

TEST_F(CrashHandling, StoredTextOutsideTheThreeValuesAsks)
{
    AppState& state = make("ask");
    AppConfig odd = state.config();
    odd.crashReportPolicy = QStringLiteral("Always");
    state.setConfig(odd);
    rig.alerts->responses = {AlertResponse{1, {}, false}};

    EXPECT_EQ(handle(state), std::optional(false));
    EXPECT_EQ(rig.alerts->requests.size(), 1);
}

TEST_F(CrashHandling, ErrorTextIsTheRecentApiMessageElseTheLastWarning)
{
    struct Case {
        const char* name;
        std::optional<QString> apiMessage;
        bool apiError;
        std::optional<QString> warning;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"api message wins", QStringLiteral("/home/alice/quota"), true, QStringLiteral("⚠ w"),
            QStringLiteral("/home/alice/quota")},
        {"api error without message", std::nullopt, true, QStringLiteral("⚠ w"),
            QStringLiteral("⚠ w")},
        {"warning only", std::nullopt, false, QStringLiteral("⚠ w"), QStringLiteral("⚠ w")},
        {"nothing", std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        AppState& state = make("always");
        if (c.apiError) {
            RecentAPIError error;
            error.message = c.apiMessage;
            state.failures().updateRecentAPIError(error);
        }
        if (c.warning)
            state.dictation().setStatusText(*c.warning);

        ASSERT_EQ(handle(state), std::optional(true));

        ASSERT_TRUE(server.waitForRequests(before + 1));
        const auto report = BugReportSupport::decoded(server.requests().last().body);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->error, c.expected);
        ASSERT_TRUE(waitForLine(QStringLiteral("[crash-report] sent")));
        rig.destroy();
    }
}

TEST_F(CrashHandling, FailuresAreLoggedWithTheOutcome)
{
    struct Case {
        const char* name;
        int status;
        bool removeCrashLog;
        const char* line;
    };
    const Case cases[] = {
        {"rate limited", 429, false, "[crash-report] failed(rateLimited)"},
        {"rejected", 413, false, "[crash-report] failed(rejected)"},
        {"server error", 503, false, "[crash-report] failed(failed)"},
        {"crash log gone", 200, true, "[crash-report] failed(failed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requests().size();
        status = c.status;
        writeFile(crashFile, "Thread 0 crashed\n");
        if (c.removeCrashLog) {
            ASSERT_TRUE(QFile::remove(crashFile));
        }
        AppState& state = make("always");

        EXPECT_EQ(handle(state), std::optional(true));

        ASSERT_TRUE(waitForLine(QString::fromUtf8(c.line)));
        EXPECT_EQ(server.requests().size(), before + (c.removeCrashLog ? 0 : 1));
        EXPECT_EQ(handledFile(), QStringLiteral("Vocapel-2025-01-31-181502-77.ips"));
        rig.destroy();
    }
}

TEST_F(CrashHandling, FailedPreferenceSaveIsLoggedAndTheChoiceStillActs)
{
    AppState& state = make("ask");
    ASSERT_TRUE(QFile::remove(QDir(rig.dir.path()).filePath("config.json")));
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir("config.json"));
    rig.alerts->responses = {AlertResponse{0, {}, true}};

    EXPECT_EQ(handle(state), std::optional(true));

    EXPECT_TRUE(linesOfThisRun().contains(QStringLiteral("crash report policy save FAILED")));
    EXPECT_EQ(state.config().crashReportPolicy, QStringLiteral("ask"));
    EXPECT_EQ(handledFile(), QStringLiteral("Vocapel-2025-01-31-181502-77.ips"));
    ASSERT_TRUE(waitForLine(QStringLiteral("[crash-report] sent")));
}

} // namespace
