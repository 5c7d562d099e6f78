#include "Shell/Home/HomePagePresentation.h"

#include "History/UsageSummary.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Settings/AppConfig.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::HomePagePresentation;

namespace {

QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

TEST(HomePagePresentation, MissingKeyLinesFollowTheProviderAndTheKeysAlreadyStored)
{
    struct Case {
        const char* name;
        ModelProvider provider;
        bool hasAPIKey;
        bool hasOpenAIKey;
        QString line1;
        QString prefix;
    };
    const Case cases[] = {
        {"openai model, no key at all", ModelProvider::openai, false, false,
            QStringLiteral("⚠ APIキーが設定されていません。このままでは音声入力は動きません。"),
            QStringLiteral("設定ページで OpenAI の APIキーを入力してください（")},
        {"openai model, a Gemini key added", ModelProvider::openai, true, false,
            APIKeyMessages::openAIHomeWarningLine1(),
            QStringLiteral("設定ページでAPIキーを入力してください（")},
        {"gemini model", ModelProvider::gemini, false, true, APIKeyMessages::homeWarningLine1(),
            APIKeyMessages::homeWarningLine2Prefix()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MissingKeyLines got = missingKeyLines(c.provider, c.hasAPIKey, c.hasOpenAIKey);
        EXPECT_EQ(got.line1, c.line1);
        EXPECT_EQ(got.line2Prefix, c.prefix);
    }
}

TEST(HomePagePresentation, TheHintNamesTheSavedKeysInThreeLines)
{
    struct Case {
        const char* name;
        QString edit;
        QString launcher;
        QStringList expected;
    };
    const Case cases[] = {
        {"defaults", QStringLiteral("shift+opt+space"), QStringLiteral("cmd+opt+space"),
            {QStringLiteral("[Shift+Super+Space] を1回押すと録音開始 → "
                            "もう一度押すとカーソル位置に貼り付きます"),
                QStringLiteral("文字を選択して [Alt+Shift+Space] → 指示を喋る → もう一度 "
                               "[Alt+Shift+Space] で、選択範囲を書き換えます"),
                QStringLiteral("ランチャー: Alt+Super+Space（設定で変更）")}},
        {"no launcher key", QStringLiteral("shift+opt+space"), QString(),
            {QStringLiteral("[Shift+Super+Space] を1回押すと録音開始 → "
                            "もう一度押すとカーソル位置に貼り付きます"),
                QStringLiteral("文字を選択して [Alt+Shift+Space] → 指示を喋る → もう一度 "
                               "[Alt+Shift+Space] で、選択範囲を書き換えます"),
                QStringLiteral("ランチャー: 設定でキーを割り当てると使えます")}},
        {"an edit key that does not parse", QStringLiteral("nonsense"),
            QStringLiteral("cmd+opt+space"),
            {QStringLiteral("[Shift+Super+Space] を1回押すと録音開始 → "
                            "もう一度押すとカーソル位置に貼り付きます"),
                QStringLiteral("文字を選択して [NONSENSE] → 指示を喋る → もう一度 [NONSENSE] "
                               "で、選択範囲を書き換えます"),
                QStringLiteral("ランチャー: Alt+Super+Space（設定で変更）")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config = AppConfig::defaults();
        config.editHotkey = c.edit;
        config.launcherHotkey = c.launcher;
        EXPECT_EQ(lines(hotkeyHint(config)), c.expected);
    }
}

TEST(HomePagePresentation, TheFnNoticeAsksForThePermissionFirstThenTheDesktopsFnAction)
{
    const FnGuidance permission{
        QStringLiteral("⚠ fn キーの単独押しには X11 のキー入力（XTEST 拡張）が必要です。"),
        QStringLiteral(
            "ログイン画面で X11（Xorg）のセッションを選んでログインし直すと貼り付けできます"),
        QString()};
    const FnGuidance keyboard{
        QStringLiteral("⚠ fn キーを押すたびに macOS の絵文字や音声入力も開いてしまう設定になって"
                       "います。"),
        QStringLiteral("システム設定 → キーボード → 「🌐 キーを押して」を「何もしない」にしてくだ"
                       "さい"),
        QStringLiteral("キーボード設定を開く")};
    const AppConfig withoutFn = AppConfig::defaults();
    AppConfig fnDictation = AppConfig::defaults();
    fnDictation.hotkey = QStringLiteral("fn");
    // The fn key only in the last custom prompt slot still counts.
    AppConfig fnInCustomSlot = AppConfig::defaults();
    ASSERT_FALSE(fnInCustomSlot.customPrompts.isEmpty());
    fnInCustomSlot.customPrompts.last().hotkey = QStringLiteral("fn");

    struct Case {
        const char* name;
        const AppConfig& config;
        bool trusted;
        bool fnUsageNone;
        std::optional<FnGuidance> expected;
    };
    const Case cases[] = {
        {"no fn key anywhere", withoutFn, false, false, std::nullopt},
        {"fn, no permission", fnDictation, false, false, permission},
        {"fn, no permission, fn action off", fnDictation, false, true, permission},
        {"fn, permission, fn action on", fnDictation, true, false, keyboard},
        {"fn, permission, fn action off", fnDictation, true, true, std::nullopt},
        {"fn only in a custom slot", fnInCustomSlot, false, true, permission},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fnGuidance(c.config, c.trusted, c.fnUsageNone), c.expected);
    }
}

TEST(HomePagePresentation, TilesCountWithoutGroupingAndMinutesWithOneDecimal)
{
    struct Case {
        const char* name;
        UsageSummary usage;
        QStringList values;
    };
    UsageSummary zero;
    UsageSummary ninetySeconds;
    ninetySeconds.todayRequests = 1;
    ninetySeconds.todaySeconds = 90;
    ninetySeconds.monthRequests = 12345;
    ninetySeconds.monthSeconds = 3603;
    const Case cases[] = {
        {"nothing used", zero,
            {QStringLiteral("0 回"), QStringLiteral("0.0 分"), QStringLiteral("0 回"),
                QStringLiteral("0.0 分")}},
        {"90 s today", ninetySeconds,
            {QStringLiteral("1 回"), QStringLiteral("1.5 分"), QStringLiteral("12345 回"),
                QStringLiteral("60.0 分")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList values;
        QStringList labels;
        for (const StatTile& tile : statTiles(c.usage)) {
            values.append(tile.value);
            labels.append(tile.label);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(labels,
            QStringList({QStringLiteral("今日の入力回数"), QStringLiteral("今日の録音時間"),
                QStringLiteral("今月の入力回数"), QStringLiteral("今月の録音時間")}));
    }
}

TEST(HomePagePresentation, AMissingVersionIsADash)
{
    EXPECT_EQ(versionLine(QString()), QStringLiteral("ボカペル バージョン -"));
    EXPECT_EQ(versionLine(QStringLiteral("1.4.2")), QStringLiteral("ボカペル バージョン 1.4.2"));
}

TEST(HomePagePresentation, TheHotkeyFailureListsEveryRefusedKey)
{
    EXPECT_EQ(hotkeyFailureLine({QStringLiteral("音声入力 Super+Space"),
                  QStringLiteral("スクリーンショットを撮る Alt+Super+4")}),
        QStringLiteral("⚠ ホットキー 音声入力 Super+Space / スクリーンショットを撮る Alt+Super+4 "
                       "を登録できませんでした。他のアプリかデスクトップが同じキーを使っている"
                       "可能性があります。"));
}

} // namespace
