#include "Reports/ErrorReportModel.h"
#include "Dictation/DictationSession.h"

#include "Failures/FailureGuidance.h"
#include "Foundation/LogTimestamp.h"
#include "Foundation/TextSupport.h"
#include "Net/QtHttpSession.h"
#include "Reports/BugReportEnvironment.h"
#include "Reports/BugReportSupport.h"
#include "Reports/Reports.h"
#include "Storage/AppLogger.h"

#include "support/ErrorReportRig.h"
#include "support/LocalHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class ErrorReportModelTest : public ::testing::Test, protected ErrorReportRig {
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("1.4.2"));
        rig.makeQuiet();
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(QString()); }
};

} // namespace

TEST_F(ErrorReportModelTest, StartsReadyAndSendingDisablesTheButtons)
{
    auto model = makeModel();
    EXPECT_FALSE(model->isSending());
    EXPECT_TRUE(model->canSend());
    EXPECT_EQ(model->result(), std::nullopt);
    EXPECT_EQ(model->resultText(), std::nullopt);

    const QDateTime clickedAt = rig.clock.now();
    click(*model);
    EXPECT_TRUE(model->isSending());
    EXPECT_FALSE(model->canSend());
    EXPECT_EQ(model->lastSentAt(), clickedAt);
    endUpload(*model, 200);
}

TEST_F(ErrorReportModelTest, QuickSecondClicksStartNoSecondUpload)
{
    auto model = makeModel();
    click(*model);
    model->send(rig.state(), session);
    timers.advance(1);
    model->send(rig.state(), session);
    endUpload(*model, 200);
    // Shown, but still inside the 10 s after the click.
    timers.advance(5);
    model->send(rig.state(), session);
    QCoreApplication::processEvents();
    EXPECT_EQ(session->requestCount(), 1);
    EXPECT_EQ(model->result(), BugReportOutcome::sent);
    EXPECT_FALSE(model->isSending());
}

TEST_F(ErrorReportModelTest, CooldownAndResultFollowTheUploadLength)
{
    struct Checkpoint {
        double at; // seconds after the click
        bool canSend;
        bool showsResult;
    };
    struct Case {
        double upload;
        std::vector<Checkpoint> checkpoints;
    };
    const Case cases[] = {
        // Re-enabled at the 10 s mark; the result goes 8 s after the end of the upload.
        {2, {{2, false, true}, {9.9, false, true}, {10, true, false}}},
        // The cooldown wakes during the upload and changes nothing; the end enables at once.
        {12, {{12, true, true}, {19.9, true, true}, {20, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upload);
        auto model = makeModel();
        const QDateTime clickedAt = rig.clock.now();
        const auto secondsSinceClick
            = [&] { return double(clickedAt.msecsTo(rig.clock.now())) / 1000.0; };
        click(*model);
        for (double step = 0.5; step < c.upload; step += 0.5) {
            timers.advance(0.5);
            EXPECT_TRUE(model->isSending());
            EXPECT_FALSE(model->canSend()) << "at " << secondsSinceClick();
        }
        timers.advance(c.upload - secondsSinceClick());
        endUpload(*model, 200);
        for (const Checkpoint& checkpoint : c.checkpoints) {
            timers.advance(checkpoint.at - secondsSinceClick());
            EXPECT_EQ(model->canSend(), checkpoint.canSend) << "at " << checkpoint.at;
            EXPECT_EQ(model->result().has_value(), checkpoint.showsResult)
                << "at " << checkpoint.at;
        }
        EXPECT_EQ(timers.pending(), 0);
    }
}

TEST_F(ErrorReportModelTest, AWallClockSetBackDuringTheCooldownStillReenablesSending)
{
    auto model = makeModel();
    click(*model);
    endUpload(*model, 200);
    // The wall clock is put back half a second: the timer wakes before the 10 s are over by it.
    wallClockLag = 500;
    timers.advance(10);
    EXPECT_FALSE(model->canSend());
    timers.advance(0.5);
    EXPECT_TRUE(model->canSend());
    EXPECT_EQ(timers.pending(), 0);
}

TEST_F(ErrorReportModelTest, AClickAfterTheCooldownReplacesTheShownResult)
{
    auto model = makeModel();
    click(*model);
    timers.advance(12);
    endUpload(*model, 429);
    ASSERT_EQ(model->result(), BugReportOutcome::rateLimited);

    const QDateTime secondClick = rig.clock.now();
    click(*model);
    EXPECT_EQ(model->result(), std::nullopt);
    EXPECT_TRUE(model->isSending());
    EXPECT_EQ(model->lastSentAt(), secondClick);
    // The first send's result timer was cancelled with the click.
    timers.advance(8);
    EXPECT_TRUE(model->isSending());
    endUpload(*model, 200);
    EXPECT_EQ(model->result(), BugReportOutcome::sent);
}

TEST_F(ErrorReportModelTest, EachAnswerShowsItsTextAndLogsItsOutcome)
{
    struct Case {
        std::optional<int> status;
        BugReportOutcome outcome;
        const char* text;
        const char* logLine;
    };
    const Case cases[] = {
        {200, BugReportOutcome::sent, "送信しました。ありがとうございます", "[error-report] sent"},
        {429, BugReportOutcome::rateLimited, "送りすぎです。1 分待ってからもう一度",
            "[error-report] failed(rateLimited)"},
        {413, BugReportOutcome::rejected, "送信内容に問題があります（アプリを最新にしてください）",
            "[error-report] failed(rejected)"},
        {500, BugReportOutcome::failed, "送信できませんでした（通信を確認してください）",
            "[error-report] failed(failed)"},
        {std::nullopt, BugReportOutcome::failed, "送信できませんでした（通信を確認してください）",
            "[error-report] failed(failed)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logLine);
        auto model = makeModel();
        click(*model);
        endUpload(*model, c.status);
        EXPECT_EQ(model->result(), c.outcome);
        EXPECT_EQ(model->resultText(), QString::fromUtf8(c.text));
        EXPECT_EQ(rig.newLogLines().last(), QString::fromUtf8(c.logLine));
    }
}

TEST_F(ErrorReportModelTest, WithoutAUsableServiceASendStartsNothingAndOnlyLogs)
{
    struct Case {
        const char* name;
        BugReportDestination destination;
    };
    const Case cases[] = {
        {"none set", {}},
        {"malformed token", {destination.endpoint, QStringLiteral("not-a-token")}},
        {"refused origin", {BugReportDestination::endpointFor("http://reports.example"), token}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        destination = c.destination;
        auto model = makeModel();
        EXPECT_FALSE(model->hasReportService());
        QSignalSpy sending(model.get(), &ErrorReportModel::isSendingChanged);
        QSignalSpy result(model.get(), &ErrorReportModel::resultChanged);
        QSignalSpy sentAt(model.get(), &ErrorReportModel::lastSentAtChanged);
        QSignalSpy canSend(model.get(), &ErrorReportModel::canSendChanged);

        model->send(rig.state(), session);

        EXPECT_EQ(rig.state().jobs().activeCount(), 0);
        EXPECT_EQ(session->requestCount(), 0);
        EXPECT_EQ(sending.count() + result.count() + sentAt.count() + canSend.count(), 0);
        EXPECT_TRUE(model->canSend());
        EXPECT_EQ(model->lastSentAt(), std::nullopt);
        EXPECT_EQ(timers.pending(), 0);
        EXPECT_EQ(rig.newLogLines(),
            QStringList{QStringLiteral("[error-report] not sent: no report service is set")});
    }
}

TEST_F(ErrorReportModelTest, TheServiceIsReadAgainAtEveryAskAndSend)
{
    const BugReportDestination usable = destination;
    destination = {};
    auto model = makeModel();
    EXPECT_FALSE(model->hasReportService());
    model->send(rig.state(), session);

    destination = usable;
    EXPECT_TRUE(model->hasReportService());
    click(*model);
    endUpload(*model, 200);
    EXPECT_EQ(model->result(), BugReportOutcome::sent);
}

TEST_F(ErrorReportModelTest, ReportCarriesTheErrorTextLogAndMemorySummary)
{
    AppState& state = rig.state();
    RecentAPIError withMessage{RecentAPIErrorKind::rateLimit(), rig.clock.now()};
    withMessage.message = QStringLiteral("Quota exceeded for /home/alice/key by alice");
    RecentAPIError withoutMessage{RecentAPIErrorKind::rateLimit(), rig.clock.now()};

    struct Case {
        const char* name;
        std::optional<RecentAPIError> recent;
        std::optional<QString> warning;
        std::optional<QString> expectedError;
    };
    const Case cases[] = {
        // First: a warning line, once shown, stays the last one for the run.
        {"nothing to report", std::nullopt, std::nullopt, std::nullopt},
        {"the API error's message first", withMessage, QStringLiteral("⚠ 録音できません"),
            QStringLiteral("Quota exceeded for ~/key by <user>")},
        {"else the last warning line", withoutMessage,
            QStringLiteral("⚠ /home/alice/x が読めません"), QStringLiteral("⚠ ~/x が読めません")},
    };
    qsizetype sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.failures().updateRecentAPIError(c.recent);
        if (c.warning)
            state.dictation().setStatusText(*c.warning);
        state.logger().log(QStringLiteral("saved /home/alice/notes for alice"));
        rig.clock.set(state.reports().launchDate().addSecs(3 * 3600 + 7 * 60 + 59));
        auto model = makeModel();
        click(*model);
        endUpload(*model, 200);
        const std::optional<BugReport> report = sentReport(sent++);
        ASSERT_TRUE(report);

        EXPECT_EQ(report->app, "mac");
        EXPECT_EQ(report->kind, "bug");
        EXPECT_EQ(report->version, "1.4.2");
        EXPECT_EQ(report->os, TextSupport::prefixGraphemes(BugReportEnvironment::os(), 120));
        EXPECT_EQ(report->locale, QLocale().name());
        EXPECT_EQ(report->email, std::nullopt);
        EXPECT_EQ(report->crash, std::nullopt);
        EXPECT_EQ(report->error, c.expectedError);
        const QString stamp = localTimestamp(rig.clock.now());
        EXPECT_EQ(report->message,
            QStringLiteral("手動送信: 直近のエラー（") + stamp + QStringLiteral("）")
                + (c.expectedError ? QString() : QStringLiteral("／エラー表示なし"))
                + QStringLiteral("／メモリ: 現在 512 MB・最大 1.2 GB・malloc 203 MB・起動から 3h07m"
                                 "／診断: ")
                + state.reports().memoryDiagnosticsSummary());
        ASSERT_TRUE(report->log);
        const QStringList logLines = report->log->split('\n');
        EXPECT_TRUE(logLines.last().endsWith(
            QStringLiteral("mem: diag ") + state.reports().memoryDiagnosticsSummary()));
        EXPECT_TRUE(logLines.at(logLines.size() - 2)
                        .endsWith("mem: footprint=512 MB peak=1.2 GB malloc=203 MB"));
        EXPECT_TRUE(report->log->contains(QStringLiteral("saved ~/notes for <user>")));
        EXPECT_FALSE(report->log->contains(QStringLiteral("alice")));
        timers.advance(10);
    }
}

TEST_F(ErrorReportModelTest, MissingMemorySampleAndVersionStillSend)
{
    sample.reset();
    QCoreApplication::setApplicationVersion(QString());
    auto model = makeModel();
    click(*model);
    endUpload(*model, 200);
    const std::optional<BugReport> report = sentReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->version, "-");
    EXPECT_TRUE(
        report->message.endsWith(QStringLiteral("／エラー表示なし／メモリ: 取得できず／診断: ")
            + rig.state().reports().memoryDiagnosticsSummary()));
    EXPECT_EQ(rig.newLogLines().mid(0, 2),
        (QStringList{QStringLiteral("mem: unavailable"),
            QStringLiteral("mem: diag ") + rig.state().reports().memoryDiagnosticsSummary()}));
}

TEST_F(ErrorReportModelTest, ReleasingTheModelCancelsItsTimersAndDropsTheOutcome)
{
    auto model = makeModel();
    click(*model);
    EXPECT_EQ(timers.pending(), 1);
    model.reset();
    EXPECT_EQ(timers.pending(), 0);
    session->release(200);
    // The job still ends; nobody is left to show or log its outcome.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.state().jobs().activeCount() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.newLogLines().contains(QStringLiteral("[error-report] sent")));
}

TEST_F(ErrorReportModelTest, RealUploadCarriesTheTokenInItsHeaderOnly)
{
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(200, "{}"));
    destination = {BugReportDestination::endpointFor(server.origin().toString()), token};
    ErrorReportModel model(QStringLiteral("/home/alice"), QStringLiteral("alice"),
        {[this] { return rig.clock.now(); }, ErrorReportModel::Environment::system().after,
            [this] { return sample; }, [this] { return destination; }});

    model.send(rig.state(), std::make_shared<QtHttpSession>());
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.result().has_value(); }));

    EXPECT_EQ(model.result(), BugReportOutcome::sent);
    ASSERT_TRUE(server.waitForRequests(1));
    const RecordedRequest request = server.requests().at(0);
    EXPECT_EQ(request.path, "/api/report");
    EXPECT_EQ(request.header("X-Vocapel-Token"), token.toLatin1());
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_FALSE(request.body.contains(token.toLatin1()));
    QFile log(rig.state().logger().path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    EXPECT_TRUE(logText.contains("[error-report] sent"));
    EXPECT_FALSE(logText.contains(token.toLatin1()));
    EXPECT_FALSE(logText.contains("X-Vocapel-Token"));
}

TEST_F(ErrorReportModelTest, TheStateOwnsOneModelForTheUser)
{
    ErrorReportModel& model = rig.state().reports().errorReport();
    EXPECT_EQ(&model, &rig.state().reports().errorReport());
    EXPECT_EQ(model.parent(), &rig.state().reports());
    EXPECT_EQ(rig.state().reports().parent(), &rig.state());
    EXPECT_EQ(model.homeDirectory(), QDir::homePath());
    EXPECT_FALSE(model.userName().isEmpty());
    EXPECT_TRUE(model.canSend());
    // The file the user defaults, and so the report service, are read from.
    EXPECT_EQ(model.settingsFile(), QSettings().fileName());
}
