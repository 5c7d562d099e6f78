#include "Shell/Launcher/LauncherEditorPresentation.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Settings/Launcher/LauncherSymbols.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
namespace Presentation = vocapel::LauncherEditorPresentation;

TEST(LauncherEditorPresentationTest, HotkeyLineNamesTheKeyOrSaysItIsUnassigned)
{
    EXPECT_EQ(
        Presentation::hotkeyLine(QString()), QStringLiteral("開くキー: 未設定（設定で割り当て）"));
    EXPECT_EQ(Presentation::hotkeyLine(QStringLiteral("cmd+opt+space")),
        QStringLiteral("開くキー: ") + HotkeyDisplayText::of(QStringLiteral("cmd+opt+space")));
    EXPECT_EQ(Presentation::hotkeyLine(QStringLiteral("cmd+opt+space")),
        QStringLiteral("開くキー: Alt+Super+Space"));
    // A key that does not exist is shown as stored, upper-cased; blanks are a hotkey text too.
    EXPECT_EQ(Presentation::hotkeyLine(QStringLiteral("cmd+nosuchkey")),
        QStringLiteral("開くキー: ") + HotkeyDisplayText::of(QStringLiteral("cmd+nosuchkey")));
    EXPECT_TRUE(Presentation::hotkeyLine(QStringLiteral("cmd+nosuchkey")).contains(u"NOSUCHKEY"));
    EXPECT_NE(Presentation::hotkeyLine(QStringLiteral(" ")),
        QStringLiteral("開くキー: 未設定（設定で割り当て）"));
}

TEST(LauncherEditorPresentationTest, HiddenBadgeShowsFromOneCard)
{
    EXPECT_EQ(Presentation::hiddenBadge(0), std::nullopt);
    EXPECT_EQ(Presentation::hiddenBadge(1), QStringLiteral("非表示 1 枚"));
    EXPECT_EQ(Presentation::hiddenBadge(12), QStringLiteral("非表示 12 枚"));
}

TEST(LauncherEditorPresentationTest, KindMenuListsTheEightKindsInOrder)
{
    QStringList titles;
    for (const LauncherCardKind& kind : Presentation::menuKinds())
        titles.append(Presentation::kindTitle(kind));
    EXPECT_EQ(titles,
        QStringList({"音声入力", "選択編集", "カスタム文字起こし", "ファイル起こしを開く",
            "URL を開く", "フレーズ", "アプリを開く", "スクリーンショット"}));
    EXPECT_EQ(Presentation::unknownKindTitle(LauncherCardKind::fromRaw(QStringLiteral("timer"))),
        QStringLiteral("（この版では使えません: timer）"));
}

TEST(LauncherEditorPresentationTest, SlotTitlesMarkSlotsWithoutAPrompt)
{
    QList<CustomPromptConfig> prompts = CustomPromptConfig::normalized({});
    prompts[1].prompt = QStringLiteral("議事録にして");
    prompts[2].prompt = QStringLiteral(" \n\u3000");
    QStringList titles;
    for (int slot = 1; slot <= 5; ++slot)
        titles.append(Presentation::customSlotTitle(prompts, slot));
    EXPECT_EQ(titles,
        QStringList({"カスタム1（未設定）", "カスタム2", "カスタム3（未設定）",
            "カスタム4（未設定）", "カスタム5（未設定）"}));
}

TEST(LauncherEditorPresentationTest, SearchIgnoresCaseAndCategoryButIsNotTrimmed)
{
    const QString all = Presentation::allCategories();
    const QString web = QStringLiteral("Web・通信");
    EXPECT_EQ(Presentation::filteredSymbols(QStringLiteral("MIC"), all),
        QStringList({"mic.fill", "mic.circle.fill"}));
    EXPECT_EQ(Presentation::filteredSymbols(QStringLiteral("star"), web),
        QStringList({"wand.and.stars", "star.fill", "star.circle.fill", "moon.stars.fill"}));
    EXPECT_TRUE(Presentation::filteredSymbols(QStringLiteral(" "), all).isEmpty());
    EXPECT_TRUE(Presentation::filteredSymbols(QStringLiteral("zzz"), all).isEmpty());
}

TEST(LauncherEditorPresentationTest, CategoryChoosesItsSymbolsAndUnknownNamesShowAll)
{
    const QString web = QStringLiteral("Web・通信");
    QStringList webSymbols;
    for (const LauncherSymbolCategory& category : LauncherSymbols::categories()) {
        if (category.name == web)
            webSymbols = category.symbols;
    }
    ASSERT_FALSE(webSymbols.isEmpty());
    EXPECT_EQ(Presentation::filteredSymbols(QString(), web), webSymbols);
    EXPECT_EQ(Presentation::filteredSymbols(QString(), Presentation::allCategories()),
        LauncherSymbols::all());
    EXPECT_EQ(Presentation::filteredSymbols(QString(), QStringLiteral("no such")),
        LauncherSymbols::all());
}
