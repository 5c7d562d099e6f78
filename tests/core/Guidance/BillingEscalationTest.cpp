#include "Guidance/BillingEscalation.h"
#include "Guidance/BillingEscalationTracker.h"

#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>
#include <memory>

using namespace vocapel;

namespace {

using Kind = std::optional<RecentAPIErrorKind>;

std::shared_ptr<std::exception> loading(int code)
{
    return std::make_shared<UrlLoadingError>(code);
}

} // namespace

TEST(BillingEscalation, CountsProviderSideFailuresButNeverCancellations)
{
    const auto rateLimitReply = std::make_shared<GeminiError>(GeminiError::api("quota"));
    const struct {
        const char* name;
        Kind kind;
        std::shared_ptr<std::exception> error;
        bool counts;
    } cases[] = {
        {"success", std::nullopt, nullptr, false},
        {"rateLimit", RecentAPIErrorKind::rateLimit(), rateLimitReply, true},
        {"serverBusy", RecentAPIErrorKind::serverBusy(), rateLimitReply, true},
        {"cancelledRateLimit", RecentAPIErrorKind::rateLimit(), loading(UrlLoadingError::Cancelled),
            false},
        {"cancelledConnectivity", RecentAPIErrorKind::connectivity(),
            loading(UrlLoadingError::Cancelled), false},
        {"timeoutConnectivity", RecentAPIErrorKind::connectivity(),
            loading(UrlLoadingError::TimedOut), true},
        {"timeoutWithoutKind", std::nullopt, loading(UrlLoadingError::TimedOut), true},
        {"timeoutInvalidKey", RecentAPIErrorKind::invalidAPIKey(),
            loading(UrlLoadingError::TimedOut), true},
        {"connectionLost", RecentAPIErrorKind::connectivity(),
            loading(UrlLoadingError::NetworkConnectionLost), false},
        {"invalidKey", RecentAPIErrorKind::invalidAPIKey(), rateLimitReply, false},
        {"modelNotFound", RecentAPIErrorKind::modelNotFound(), rateLimitReply, false},
        {"blocked", RecentAPIErrorKind::blocked(QStringLiteral("SAFETY")), rateLimitReply, false},
        {"noKind", std::nullopt, rateLimitReply, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BillingEscalation::counts(c.kind, c.error.get()), c.counts);
    }
}

TEST(BillingEscalation, FreeTierQuotaIDOnlyForRateLimitsNamingTheFreeTier)
{
    const auto quota = [](std::optional<QString> id) {
        GeminiQuotaDetails details;
        details.quotaID = std::move(id);
        return std::optional<GeminiQuotaDetails>(details);
    };
    const QString freeID = QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier");
    const struct {
        const char* name;
        RecentAPIErrorKind kind;
        std::optional<GeminiQuotaDetails> details;
        std::optional<QString> id;
    } cases[] = {
        {"freeTier", RecentAPIErrorKind::rateLimit(), quota(freeID), freeID},
        {"anyCase", RecentAPIErrorKind::rateLimit(), quota(QStringLiteral("perDay-FREETIER")),
            QStringLiteral("perDay-FREETIER")},
        {"paidQuota", RecentAPIErrorKind::rateLimit(), quota(QStringLiteral("PerMinute")),
            std::nullopt},
        {"noQuotaID", RecentAPIErrorKind::rateLimit(), quota(std::nullopt), std::nullopt},
        {"noDetails", RecentAPIErrorKind::rateLimit(), std::nullopt, std::nullopt},
        {"otherKind", RecentAPIErrorKind::serverBusy(), quota(freeID), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BillingEscalation::freeTierQuotaID(c.kind, c.details), c.id);
    }
}

TEST(BillingEscalationTracker, HitsOnTheThresholdWithinThreeHundredSeconds)
{
    const struct {
        const char* name;
        QList<double> seconds;
        int threshold;
        QList<bool> hits;
    } cases[] = {
        {"exactly300StaysIn", {0, 100, 300}, 3, {false, false, true}},
        {"301DropsTheFirst", {0, 100, 301}, 3, {false, false, false}},
        {"clockSetBackStays", {0, -500, -400}, 3, {false, false, true}},
        {"redisplayNeedsFive", {0, 10, 20, 30, 40}, 5, {false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime start = test::TestClock().now();
        BillingEscalationTracker tracker{{}, c.threshold};
        QList<bool> hits;
        for (double s : c.seconds)
            hits.append(tracker.record(start.addMSecs(qint64(s * 1000)), false));
        EXPECT_EQ(hits, c.hits);
    }
}

TEST(BillingEscalationTracker, ClearingOnAHitNeedsThreeFreshFailures)
{
    const QDateTime start = test::TestClock().now();
    BillingEscalationTracker cleared;
    BillingEscalationTracker kept;
    QList<bool> clearedHits;
    QList<bool> keptHits;
    for (int i = 0; i < 5; ++i) {
        clearedHits.append(cleared.record(start.addSecs(i), true));
        keptHits.append(kept.record(start.addSecs(i), false));
    }
    EXPECT_EQ(clearedHits, (QList<bool>{false, false, true, false, false}));
    EXPECT_EQ(cleared.failures.size(), 2);
    EXPECT_EQ(keptHits, (QList<bool>{false, false, true, true, true}));
    EXPECT_EQ(kept.failures.size(), 5);
}
