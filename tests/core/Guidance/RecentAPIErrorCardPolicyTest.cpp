#include "Guidance/RecentAPIErrorCardPolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// July: Pacific daylight time, so the next reset is 16:00 in Tokyo.
const QDateTime julyNow = QDateTime(QDate(2025, 7, 10), QTime(3, 0), QTimeZone::utc());
const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));

RecentAPIError record(RecentAPIErrorKind kind)
{
    return RecentAPIError{kind, julyNow, QStringLiteral("20250710-120000"), std::nullopt,
        std::nullopt, std::nullopt, {}};
}

RecentAPIError rateLimit(std::optional<QString> quotaID, std::optional<QString> retryDelay)
{
    RecentAPIError error = record(RecentAPIErrorKind::rateLimit());
    error.quotaID = std::move(quotaID);
    error.retryDelay = std::move(retryDelay);
    return error;
}

std::optional<QString> quotaLine(std::optional<QString> quotaID, std::optional<QString> retryDelay)
{
    const auto content
        = RecentAPIErrorCardPolicy::content(rateLimit(quotaID, retryDelay), julyNow, tokyo);
    return content ? content->quotaDetails : std::nullopt;
}

const QString resetSentence
    = QStringLiteral("（1 日あたりの上限です。太平洋時間 0 時＝ローカル 16:00 にリセット）");

} // namespace

TEST(RecentAPIErrorCardPolicy, NoRecordGivesNoCard)
{
    EXPECT_EQ(RecentAPIErrorCardPolicy::content(std::nullopt, julyNow, tokyo), std::nullopt);
}

TEST(RecentAPIErrorCardPolicy, BareRateLimitHasTheFixedButtonOnly)
{
    const auto content
        = RecentAPIErrorCardPolicy::content(rateLimit(std::nullopt, std::nullopt), julyNow, tokyo);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->title, QStringLiteral("Gemini API 側で制限がかかっています"));
    EXPECT_EQ(content->message,
        QStringLiteral("ボカペルの不具合ではなく、Google Gemini API "
                       "がこのキー（プロジェクト）へのリクエストを断っています。理由は下の Google "
                       "からのメッセージのとおりです"));
    EXPECT_EQ(content->googleMessage, std::nullopt);
    EXPECT_EQ(content->quotaDetails, std::nullopt);
    ASSERT_EQ(content->actions.size(), 1);
    EXPECT_EQ(content->actions[0],
        RecentAPIErrorCardAction::openURL(
            QStringLiteral("料金と上限を見る"), RecentAPIErrorCardPolicy::rateLimitsURL()));
    EXPECT_EQ(RecentAPIErrorCardPolicy::rateLimitsURL().scheme(), "https");
    EXPECT_EQ(RecentAPIErrorCardPolicy::rateLimitsURL().path(), "/gemini-api/docs/rate-limits");
}

TEST(RecentAPIErrorCardPolicy, RateLimitShowsProviderMessageAndLinks)
{
    RecentAPIError error = rateLimit(QStringLiteral("PerMinute"), std::nullopt);
    error.message
        = QStringLiteral("Quota exceeded. See https://a.example/x and https://b.example/y");
    error.urls = {QUrl("https://a.example/x"), QUrl("https://b.example/y")};
    const auto content = RecentAPIErrorCardPolicy::content(error, julyNow, tokyo);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->googleMessage, error.message);
    const QList<RecentAPIErrorCardAction> expected{
        RecentAPIErrorCardAction::openURL(
            QStringLiteral("料金と上限を見る"), RecentAPIErrorCardPolicy::rateLimitsURL()),
        RecentAPIErrorCardAction::openURL(
            QStringLiteral("https://a.example/x"), QUrl("https://a.example/x")),
        RecentAPIErrorCardAction::openURL(
            QStringLiteral("https://b.example/y"), QUrl("https://b.example/y")),
    };
    EXPECT_EQ(content->actions, expected);
}

TEST(RecentAPIErrorCardPolicy, QuotaLineJoinsPartsAndNamesTheDailyReset)
{
    struct Case {
        const char* name;
        std::optional<QString> quotaID;
        std::optional<QString> retryDelay;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"daily quota with delay", QStringLiteral("GenerateRequestsPerDayPerProject"),
            QStringLiteral("37s"),
            QStringLiteral("quotaId: GenerateRequestsPerDayPerProject／retryDelay: 37s")
                + resetSentence},
        {"lower-case perday", QStringLiteral("requests-perday"), std::nullopt,
            QStringLiteral("quotaId: requests-perday") + resetSentence},
        {"per-minute quota", QStringLiteral("GenerateRequestsPerMinute"), std::nullopt,
            QStringLiteral("quotaId: GenerateRequestsPerMinute")},
        {"delay only", std::nullopt, QStringLiteral("12s"), QStringLiteral("retryDelay: 12s")},
        {"empty texts still count", QString(""), QString(""),
            QStringLiteral("quotaId: ／retryDelay: ")},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quotaLine(c.quotaID, c.retryDelay), c.expected);
    }
}

TEST(RecentAPIErrorCardPolicy, QuotaLineResetFollowsNowAndZone)
{
    const QDateTime january(QDate(2025, 1, 15), QTime(3, 0), QTimeZone::utc());
    const auto content = RecentAPIErrorCardPolicy::content(
        rateLimit(QStringLiteral("PerDay"), std::nullopt), january, tokyo);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->quotaDetails->contains(QStringLiteral("ローカル 17:00 にリセット")));
}

TEST(RecentAPIErrorCardPolicy, OtherKindsHaveFixedTextsAndButtons)
{
    const auto settings = RecentAPIErrorCardAction::openSettings(QStringLiteral("設定を開く"));
    struct Case {
        const char* name;
        RecentAPIErrorKind kind;
        RecentAPIErrorCardContent expected;
    };
    const Case cases[] = {
        {"invalid key", RecentAPIErrorKind::invalidAPIKey(),
            {QStringLiteral("APIキーが無効です"),
                QStringLiteral("キーの値が間違っているか、無効化されています"), settings}},
        {"model not found", RecentAPIErrorKind::modelNotFound(),
            {QStringLiteral("モデル名が見つかりません"),
                QStringLiteral("設定のモデルを確認してください（「デフォルト」に戻すと直ります）"),
                settings}},
        {"connectivity", RecentAPIErrorKind::connectivity(),
            {QStringLiteral("通信できませんでした"),
                QStringLiteral("ネット接続を確認してください。録音は履歴に残っているので、つながっ"
                               "てから「再文字起こし」できます"),
                std::nullopt}},
        {"blocked", RecentAPIErrorKind::blocked(QStringLiteral("PROHIBITED_CONTENT")),
            {QStringLiteral("Gemini が入力をブロックしました"),
                QStringLiteral(
                    "Gemini API が今回の音声とプロンプトをブロックしました（理由: "
                    "PROHIBITED_CONTENT）。ボカペルの不具合ではなく、Gemini "
                    "側の判定です。時間をおいて履歴から再文字起こしすると通ることが多いです"),
                std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record's quota fields are for rate limits only.
        RecentAPIError error = record(c.kind);
        error.message = QStringLiteral("ignored");
        error.quotaID = QStringLiteral("PerDay");
        error.urls = {QUrl("https://a.example/")};
        EXPECT_EQ(RecentAPIErrorCardPolicy::content(error, julyNow, tokyo), c.expected);
    }

    const auto busy = RecentAPIErrorCardPolicy::content(
        record(RecentAPIErrorKind::serverBusy()), julyNow, tokyo);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->title, QStringLiteral("Google（Gemini）側が混雑・障害中です"));
    EXPECT_EQ(busy->message,
        QStringLiteral("ボカペルの不具合ではありません。Google "
                       "のサーバーが一時的に応答できない状態です。数分おいてから、履歴の「再文字起"
                       "こし」でやり直せます"));
    ASSERT_EQ(busy->actions.size(), 1);
    EXPECT_EQ(busy->actions[0].type, RecentAPIErrorCardAction::Type::openURL);
    EXPECT_EQ(busy->actions[0].title, QStringLiteral("Google の稼働状況を見る"));
    EXPECT_EQ(busy->actions[0].destination.scheme(), "https");
    EXPECT_EQ(busy->actions[0].destination.path(), "/");
}

TEST(RecentAPIErrorCardContent, SingleActionConstructor)
{
    const RecentAPIErrorCardContent none(QStringLiteral("t"), QStringLiteral("m"), std::nullopt);
    EXPECT_TRUE(none.actions.isEmpty());
    EXPECT_EQ(none.googleMessage, std::nullopt);
    EXPECT_EQ(none.quotaDetails, std::nullopt);
    const auto action = RecentAPIErrorCardAction::openSettings(QStringLiteral("設定を開く"));
    EXPECT_EQ(RecentAPIErrorCardContent(QStringLiteral("t"), QStringLiteral("m"), action),
        RecentAPIErrorCardContent(
            QStringLiteral("t"), QStringLiteral("m"), std::nullopt, std::nullopt, {action}));
}
