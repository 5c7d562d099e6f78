#include "Providers/Gemini/QuotaProbePlan.h"

#include "support/GeminiBodies.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <deque>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Retry = QuotaProbeRetryResult;

// Answers from a script; the test fails when the plan asks for more than was scripted.
class ScriptedProbeClient final : public QuotaProbeClientProtocol {
public:
    explicit ScriptedProbeClient(std::deque<QuotaProbeResponse> script = {})
        : m_script(std::move(script))
    {
    }

    // Answers `ok` to every request not scripted.
    bool okWhenEmpty = false;
    int sent = 0;

    QuotaProbeResponse send() override
    {
        ++sent;
        if (m_script.empty()) {
            if (!okWhenEmpty)
                ADD_FAILURE() << "request " << sent << " was not scripted";
            return okWhenEmpty ? QuotaProbeResponse::ok()
                               : QuotaProbeResponse::failed(QStringLiteral("unscripted"));
        }
        QuotaProbeResponse next = m_script.front();
        m_script.pop_front();
        return next;
    }

private:
    std::deque<QuotaProbeResponse> m_script;
};

QuotaProbeResponse limited(std::optional<QString> quotaID = QStringLiteral("PerMinute"),
    std::optional<QString> delay = std::nullopt)
{
    return QuotaProbeResponse::rateLimited(
        QString::fromUtf8(GeminiBodies::rateLimit(quotaID, delay)));
}

const QuotaProbeResponse ok = QuotaProbeResponse::ok();

// 2026-01-15 09:00 UTC; the next Pacific midnight is 08:00 UTC on the 16th, 17:00 in Tokyo.
const QDateTime start(QDate(2026, 1, 15), QTime(9, 0), QTimeZone::utc());
const QTimeZone tokyo("Asia/Tokyo");
const QString perDayMessage
    = QStringLiteral("1 日分の上限です。太平洋時間 0 時（ローカル 17:00）まで解放されません");
const QString notCleared = QStringLiteral("600 秒待っても 429 が解消しませんでした");

struct ProbeRun {
    QuotaProbeReport report;
    QList<qint64> sleeps;
};

ProbeRun runPlan(qint64 rounds, QuotaProbeClientProtocol& client)
{
    ProbeRun run;
    run.report = QuotaProbePlan::run(
        rounds, client, [] { return start; }, tokyo,
        [&run](qint64 seconds) { run.sleeps.append(seconds); });
    return run;
}

QuotaProbeRoundResult round(qint64 number, QString quotaID, QString retryDelay,
    QList<Retry> retries, std::optional<qint64> actualWait)
{
    return {number, std::move(quotaID), std::move(retryDelay), std::move(retries), actualWait};
}

} // namespace

TEST(QuotaProbePlan, RoundsFromTheFirst429UntilARequestGoesThrough)
{
    struct Case {
        const char* name;
        std::deque<QuotaProbeResponse> script;
        QList<qint64> sleeps;
        QList<QuotaProbeRoundResult> rounds;
        std::optional<QString> terminal;
    };
    const Case cases[] = {
        {"delay 37s then ok", {limited("PerMinute", "37s"), ok}, {37},
            {round(1, "PerMinute", "37s", {{37, "ok"}}, 37)}, std::nullopt},
        {"probing pauses one second between requests", {ok, ok, limited("PerMinute", "37s"), ok},
            {1, 1, 37}, {round(1, "PerMinute", "37s", {{37, "ok"}}, 37)}, std::nullopt},
        {"no delay: 60 then 15-second steps", {limited({}, {}), limited(), limited(), ok},
            {60, 15, 15}, {round(1, "-", "-", {{60, "429"}, {75, "429"}, {90, "ok"}}, 90)},
            std::nullopt},
        {"delay 700s is capped at 600", {limited("PerMinute", "700s"), limited()}, {600},
            {round(1, "PerMinute", "700s", {{600, "429"}}, std::nullopt)}, notCleared},
        {"per-day quota on the first 429", {limited("GenerateRequestsPerDayPerProject", "20s")}, {},
            {round(1, "GenerateRequestsPerDayPerProject", "20s", {}, std::nullopt)}, perDayMessage},
        {"per-day in any letter case", {limited("requests_PERDAY")}, {},
            {round(1, "requests_PERDAY", "-", {}, std::nullopt)}, perDayMessage},
        {"per-day quota on a retry", {limited("PerMinute", "10s"), limited("PerDay-1")}, {10},
            {round(1, "PerMinute", "10s", {{10, "429"}}, std::nullopt)}, perDayMessage},
        {"failure while probing", {ok, QuotaProbeResponse::failed("HTTP 500: x")}, {1}, {},
            QStringLiteral("HTTP 500: x")},
        {"failure while retrying", {limited("PerMinute", "5s"), QuotaProbeResponse::failed("boom")},
            {5}, {round(1, "PerMinute", "5s", {{5, "error"}}, std::nullopt)},
            QStringLiteral("boom")},
        {"unreadable body", {QuotaProbeResponse::rateLimited("not json"), ok}, {60},
            {round(1, "-", "-", {{60, "ok"}}, 60)}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedProbeClient client(c.script);
        const ProbeRun run = runPlan(1, client);
        EXPECT_EQ(run.sleeps, c.sleeps);
        EXPECT_EQ(run.report.rounds, c.rounds);
        EXPECT_EQ(run.report.terminalMessage, c.terminal);
        EXPECT_EQ(client.sent, int(c.script.size()));
    }
}

TEST(QuotaProbePlan, RetryDelayTextSetsTheFirstWait)
{
    struct Case {
        std::optional<QString> delay;
        qint64 firstSleep;
    };
    const Case cases[] = {
        {"2s", 5},
        {"0.2s", 5},
        {"0s", 5},
        {"37.1s", 38},
        {"37S", 37},
        {" 12s\n", 12},
        {"1m", 60},
        {"12 s", 60},
        {"-3s", 60},
        {"s", 60},
        {"abcs", 60},
        {"infs", 60},
        {"1e2s", 100},
        {std::nullopt, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay.value_or("(none)").toStdString());
        ScriptedProbeClient client({limited("PerMinute", c.delay), ok});
        const ProbeRun run = runPlan(1, client);
        EXPECT_EQ(run.sleeps, QList<qint64>({c.firstSleep}));
        EXPECT_EQ(run.report.rounds.value(0).actualWait, c.firstSleep);
    }
}

TEST(QuotaProbePlan, GivesUpAfterSixHundredSecondsOf429)
{
    std::deque<QuotaProbeResponse> script(38, limited());
    ScriptedProbeClient client(script);
    const ProbeRun run = runPlan(3, client);

    EXPECT_EQ(client.sent, 38);
    QList<qint64> sleeps{60};
    QList<Retry> retries;
    for (qint64 waited = 60; waited <= 600; waited += 15) {
        retries.append({waited, "429"});
        if (waited > 60)
            sleeps.append(15);
    }
    EXPECT_EQ(retries.size(), 37);
    EXPECT_EQ(run.sleeps, sleeps);
    EXPECT_EQ(run.report.rounds, QList({round(1, "PerMinute", "-", retries, std::nullopt)}));
    EXPECT_EQ(run.report.terminalMessage, notCleared);
}

TEST(QuotaProbePlan, SixtyRequestsWithoutA429EndTheRun)
{
    ScriptedProbeClient client;
    client.okWhenEmpty = true;
    const ProbeRun run = runPlan(3, client);
    EXPECT_EQ(client.sent, 60);
    EXPECT_EQ(run.sleeps, QList<qint64>(59, 1));
    EXPECT_EQ(run.report.rounds, QList({round(1, "-", "-", {}, std::nullopt)}));
    EXPECT_EQ(run.report.terminalMessage, QStringLiteral("60 回以内に 429 は発生しませんでした"));
}

TEST(QuotaProbePlan, RoundCountBelowOneRunsOneRoundAndNextRoundStartsAtOnce)
{
    struct Case {
        qint64 rounds;
        int expectedRounds;
    };
    for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{2, 2}}) {
        SCOPED_TRACE(c.rounds);
        ScriptedProbeClient client(
            {limited("PerMinute", "20s"), ok, limited("PerMinute", "30s"), limited(), ok});
        client.okWhenEmpty = true;
        const ProbeRun run = runPlan(c.rounds, client);
        EXPECT_EQ(run.report.rounds.size(), c.expectedRounds);
        EXPECT_EQ(run.report.terminalMessage, std::nullopt);
        if (c.expectedRounds == 2) {
            // No one-second pause between the first round's success and the next request.
            EXPECT_EQ(run.sleeps, QList<qint64>({20, 30, 15}));
            EXPECT_EQ(
                run.report.rounds[1], round(2, "PerMinute", "30s", {{30, "429"}, {45, "ok"}}, 45));
        }
    }
}

TEST(QuotaProbePlanTable, PadsEveryColumnButTheLast)
{
    const QString header = QStringLiteral("round  quotaId  retryDelay  waited→result  actualWait");
    EXPECT_EQ(QuotaProbePlan::formatTable({}), header);

    const QList<QuotaProbeRoundResult> rounds{
        round(1, "GenerateRequestsPerMinute", "37s", {{60, "429"}, {75, "ok"}}, 75),
        round(2, "-", "-", {}, std::nullopt),
        round(10, "PerMinute", "1.5s", {{5, "error"}}, std::nullopt),
    };
    EXPECT_EQ(QuotaProbePlan::formatTable(rounds),
        QStringLiteral("round  quotaId                    retryDelay  waited→result   actualWait\n"
                       "1      GenerateRequestsPerMinute  37s         60s→429 75s→ok  75s\n"
                       "2      -                          -                           -\n"
                       "10     PerMinute                  1.5s        5s→error        -"));
}
