#include "Dictation/PromptPreviewBuilder.h"

#include "Dictation/PromptBuilder.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(PromptPreviewBuilder, ShowsWhatWouldBeSent)
{
    const QList<DictionaryEntry> dictionary{
        DictionaryEntry{.surface = "東京駅", .reading = "とうきょうえき", .wrongs = {"東京液"}}};
    const QString examples = QStringLiteral("【話したまま】\nあ\n【整形後】\nい");

    EXPECT_EQ(PromptPreviewBuilder::build(PromptPreviewKind::formal, dictionary, examples),
        PromptBuilder::buildPrompt(dictionary, examples));
    const QString verbatim
        = PromptPreviewBuilder::build(PromptPreviewKind::verbatim, dictionary, examples);
    EXPECT_EQ(verbatim,
        PromptBuilder::verbatimInstruction() + PromptBuilder::dictionarySection(dictionary));
    EXPECT_FALSE(verbatim.contains(examples));
    const QString edit = PromptPreviewBuilder::build(PromptPreviewKind::edit, dictionary, examples);
    EXPECT_TRUE(edit.startsWith(PromptBuilder::editInstruction()));
    EXPECT_TRUE(edit.endsWith(
        QStringLiteral("\n\n【元テキスト】\n（ここに、選択していた文章が入ります）")));
    EXPECT_TRUE(edit.contains(QStringLiteral("- 「とうきょうえき」と聞こえたら「東京駅」と表記")));

    EXPECT_EQ(PromptPreviewBuilder::build(PromptPreviewKind::formal, {}, {}),
        PromptBuilder::defaultInstruction());
}

TEST(PromptPreviewKind, TextsAndRawValues)
{
    struct Case {
        PromptPreviewKind kind;
        const char* raw;
        const char* title;
    };
    const Case cases[] = {
        {PromptPreviewKind::formal, "formal", "音声入力のプロンプト（整形）"},
        {PromptPreviewKind::verbatim, "verbatim", "音声入力のプロンプト（そのまま）"},
        {PromptPreviewKind::edit, "edit", "選択編集のプロンプト"},
    };
    ASSERT_EQ(PromptPreviewKinds::allCases.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(PromptPreviewKinds::allCases[i], c.kind);
        EXPECT_EQ(toString(c.kind), QString::fromUtf8(c.raw));
        EXPECT_EQ(title(c.kind), QString::fromUtf8(c.title));
        EXPECT_EQ(PromptPreviewKinds::fromString(QString::fromUtf8(c.raw)), c.kind);
    }
    EXPECT_EQ(PromptPreviewKinds::fromString("Formal"), std::nullopt);
    EXPECT_EQ(PromptPreviewBuilder::description(),
        QStringLiteral("実際に送られる内容です。辞書と見本は自動で差し込まれています（編集はカスタ"
                       "ム1〜5で）"));
}
