#include "Dictation/PromptBuilder.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

DictionaryEntry entry(
    const QString& surface, const QString& reading = {}, const QStringList& wrongs = {})
{
    return DictionaryEntry{.surface = surface, .reading = reading, .wrongs = wrongs};
}

QByteArray sha256(const QString& text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

const QList<DictionaryEntry> tokyo{
    entry("東京駅", "とうきょうえき", {"東京液", "トウキョウエキ"}),
};

const QString tokyoDictationLine
    = QStringLiteral("- "
                     "「とうきょうえき」と聞こえたら必ず「東京駅」と表記する（「東京液」「トウキョ"
                     "ウエキ」は全部「東京駅」の聞き間違い）");

} // namespace

// The instruction texts go to the model as they stand; any edit changes how every
// dictation is written, so each is pinned by its digest.
TEST(PromptBuilderTexts, AreUnchanged)
{
    struct Case {
        const char* name;
        const QString& text;
        const char* digest;
        qsizetype length;
    };
    const Case cases[] = {
        {"formal", PromptBuilder::defaultInstruction(),
            "8c64035cb3a91b87bd7412c64a6c0e003095b6afb793ff8e0093b17728421a58", 921},
        {"light", PromptBuilder::lightInstruction(),
            "e55c8718e3d416ab98faaaef756afa98b391312e7b32dc100cf091766845ac6e", 902},
        {"verbatim", PromptBuilder::verbatimInstruction(),
            "371c3c237e0f46058cfc9d616c376cd629e7a81c38640784430e0712d997262f", 683},
        {"edit", PromptBuilder::editInstruction(),
            "45bbe1b8bf533a5ad79bde87d61d1ea85d9912c4a0cb16d19a7002609eaadbdb", 511},
        {"dictionary header", PromptBuilder::dictionaryHeader(),
            "4b8a839202bc77567cee0791dc8ceba224d46147fdd44691062b5e575815ccca", 89},
        {"examples header", PromptBuilder::examplesHeader(),
            "977794c010e3929b8fe4ca2058e8062e5e406580bea33f5aed60dabf19ea68fe", 147},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text.size(), c.length);
        EXPECT_EQ(sha256(c.text), QByteArray(c.digest));
    }
    EXPECT_TRUE(PromptBuilder::editInstruction().endsWith(
        QStringLiteral("「NO_EDIT」という7文字だけを出力する")));
    EXPECT_EQ(PromptBuilder::dictionaryHeader().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(PromptBuilder::examplesHeader().count(QLatin1Char('\n')), 4);
}

TEST(PromptBuilderDictation, WithoutDictionaryOrExamplesIsTheBareInstruction)
{
    const QList<DictionaryEntry> none;
    EXPECT_EQ(PromptBuilder::buildPrompt(none, {}), PromptBuilder::defaultInstruction());
    EXPECT_EQ(PromptBuilder::buildDictatePrompt(DictateStyle::formal, none, {}),
        PromptBuilder::defaultInstruction());
    EXPECT_EQ(PromptBuilder::buildDictatePrompt(DictateStyle::light, none, {}),
        PromptBuilder::lightInstruction());
    EXPECT_EQ(PromptBuilder::buildDictatePrompt(DictateStyle::verbatim, none, {}),
        PromptBuilder::verbatimInstruction());
}

TEST(PromptBuilderDictation, FormalCarriesExamplesThenDictionary)
{
    const QString examples = QStringLiteral("【話したまま】\nえーと明日\n【整形後】\n明日");
    const QString expected = PromptBuilder::defaultInstruction()
        + QStringLiteral("\n\n【整形の見本】\n変換の度合い・構造の整え方（番号振り・改行・並べ替え"
                         "）の参考にする。"
                         "語尾や口調は見本ではなく、今回の話し手のものに合わせる。\n")
        + examples + QStringLiteral("\n\n【固有名詞辞書（最優先で適用）】\n") + tokyoDictationLine;
    EXPECT_EQ(PromptBuilder::buildDictatePrompt(DictateStyle::formal, tokyo, examples), expected);
    EXPECT_EQ(PromptBuilder::buildPrompt(tokyo, examples), expected);
}

TEST(PromptBuilderDictation, LightAndVerbatimIgnoreExamples)
{
    const QString examples = QStringLiteral("見本のテキスト");
    const QString section
        = QStringLiteral("\n\n【固有名詞辞書（最優先で適用）】\n") + tokyoDictationLine;
    EXPECT_EQ(PromptBuilder::buildDictatePrompt(DictateStyle::light, tokyo, examples),
        PromptBuilder::lightInstruction() + section);
    EXPECT_EQ(PromptBuilder::buildDictatePrompt(DictateStyle::verbatim, tokyo, examples),
        PromptBuilder::verbatimInstruction() + section);
}

TEST(PromptBuilderDictation, DictionaryLinesAnnounceReadingOrSurface)
{
    const QList<DictionaryEntry> dictionary{
        entry("東京駅"),
        entry("ボカペル", "ぼかぺる", {"ボカベル"}),
        entry("鈴木", "", {"すずき", "スズキ"}),
    };
    EXPECT_EQ(PromptBuilder::dictionarySection(dictionary),
        QStringLiteral("\n\n【固有名詞辞書（最優先で適用）】\n"
                       "- 「東京駅」と聞こえたら必ず「東京駅」と表記する\n"
                       "- "
                       "「ぼかぺる」と聞こえたら必ず「ボカペル」と表記する（「ボカベル」は全部「ボ"
                       "カペル」の聞き間違い）\n"
                       "- "
                       "「鈴木」と聞こえたら必ず「鈴木」と表記する（「すずき」「スズキ」は全部「鈴"
                       "木」の聞き間違い）"));
    EXPECT_EQ(PromptBuilder::dictionarySection({}), QString());
}

TEST(PromptBuilderCustom, UsesTheInstructionAsGivenOrTheFormalOne)
{
    const QString section = PromptBuilder::dictionarySection(tokyo);
    EXPECT_EQ(PromptBuilder::buildCustomPrompt(QStringLiteral("英語に翻訳して"), tokyo),
        QStringLiteral("英語に翻訳して") + section);
    EXPECT_EQ(PromptBuilder::buildCustomPrompt(QStringLiteral("  \n"), {}), QStringLiteral("  \n"));
    EXPECT_EQ(
        PromptBuilder::buildCustomPrompt({}, tokyo), PromptBuilder::defaultInstruction() + section);
}

TEST(PromptBuilderEdit, ListsSurfacesWithoutMisHearingsThenTheSourceText)
{
    const QList<DictionaryEntry> dictionary{
        entry("東京駅", "とうきょうえき", {"東京液"}), entry("鈴木")};
    const QString target = QStringLiteral("これを英語に翻訳してください。\n");
    const QString prompt = PromptBuilder::buildEditPrompt(target, dictionary);
    EXPECT_EQ(prompt,
        PromptBuilder::editInstruction()
            + QStringLiteral("\n\n【固有名詞辞書】\n"
                             "- 「とうきょうえき」と聞こえたら「東京駅」と表記\n"
                             "- 「鈴木」と聞こえたら「鈴木」と表記"
                             "\n\n【元テキスト】\n")
            + target);
    EXPECT_FALSE(prompt.contains(QStringLiteral("東京液")));
    EXPECT_EQ(PromptBuilder::buildEditPrompt(QString(), {}),
        PromptBuilder::editInstruction() + QStringLiteral("\n\n【元テキスト】\n"));
}

TEST(PromptBuilderEdit, RecognisesTheNoEditAnswer)
{
    struct Case {
        const char* answer;
        bool expected;
    };
    const Case cases[] = {
        {"NO_EDIT", true},
        {"no_edit", true},
        {"  no_edit \n", true},
        {"\nNO_EDIT\n\n", true},
        {"no edit", true},
        {"No Edit", true},
        {"NOEDIT", true},
        {"N O_E D I T", true},
        {"NO-EDIT", false},
        {"NOEDIT.", false},
        {"NO_EDIT。", false},
        {"", false},
        {"NO_EDITS", false},
        {"これは編集結果です", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(PromptBuilder::isNoEdit(QString::fromUtf8(c.answer)), c.expected);
    }
}

TEST(PromptBuilderReplacement, ReplacesMisHearingsInDictionaryOrder)
{
    struct Case {
        const char* name;
        QList<DictionaryEntry> dictionary;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"empty dictionary", {}, "東京液に行く", "東京液に行く"},
        {"every occurrence", tokyo, "東京液からトウキョウエキへ東京液", "東京駅から東京駅へ東京駅"},
        {"case-sensitive", {entry("Vocapel", "", {"vocapel"})}, "Vocapel vocapel VOCAPEL",
            "Vocapel Vocapel VOCAPEL"},
        {"left to right without overlap", {entry("b", "", {"aa"})}, "aaa", "ba"},
        {"empty mis-hearing", {entry("x", "", {""})}, "abc", "abc"},
        {"mis-hearing equal to surface", {entry("ab", "", {"ab"})}, "abab", "abab"},
        // The first entry's result feeds the second; each is applied once.
        {"chained entries", {entry("B", "", {"A"}), entry("C", "", {"B"})}, "A B", "C C"},
        {"reverse chain", {entry("C", "", {"B"}), entry("B", "", {"A"})}, "A B", "B C"},
        {"surface containing its mis-hearing", {entry("東京駅前", "", {"東京駅"})}, "東京駅",
            "東京駅前"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PromptBuilder::applyDictionaryHard(QString::fromUtf8(c.text), c.dictionary),
            QString::fromUtf8(c.expected));
    }
}

TEST(PromptBuilderHint, JoinsSurfacesUpToTheLimits)
{
    QList<DictionaryEntry> many;
    for (int i = 0; i < 150; ++i)
        many.append(entry(QStringLiteral("語%1").arg(i)));
    const QStringList hinted = PromptBuilder::buildTranscribeHint(many).split(QStringLiteral("、"));
    ASSERT_EQ(hinted.size(), 100);
    EXPECT_EQ(hinted.first(), QStringLiteral("語0"));
    EXPECT_EQ(hinted.last(), QStringLiteral("語99"));

    EXPECT_EQ(PromptBuilder::buildTranscribeHint({}), QString());
    EXPECT_EQ(
        PromptBuilder::buildTranscribeHint({entry(QString(1001, QLatin1Char('a'))), entry("b")}),
        QString());
    EXPECT_EQ(PromptBuilder::buildTranscribeHint({entry(QString(1000, QLatin1Char('a')))}),
        QString(1000, QLatin1Char('a')));
}

TEST(PromptBuilderHint, CountsUserPerceivedCharactersAndStopsAtTheFirstOverflow)
{
    // 998 + "、" + 1 = 1,000 characters: fits exactly; the next surface would pass.
    const QString first(998, QChar(0x3042));
    EXPECT_EQ(PromptBuilder::buildTranscribeHint({entry(first), entry("b"), entry("c")}),
        first + QStringLiteral("、b"));
    // Stops at the first surface that would pass, even when a later one would fit.
    EXPECT_EQ(PromptBuilder::buildTranscribeHint({entry(first), entry("bb"), entry("c")}), first);

    // "か" + combining voiced mark is one character in two UTF-16 units: 600 of them
    // are 1,200 units but 600 characters.
    QString voiced;
    for (int i = 0; i < 600; ++i)
        voiced += QStringLiteral("か\u3099");
    const QString tail(399, QLatin1Char('z'));
    EXPECT_EQ(PromptBuilder::buildTranscribeHint({entry(voiced), entry(tail), entry("y")}),
        voiced + QStringLiteral("、") + tail);
}

TEST(PromptBuilderCustomInstruction, ShowsTheDefaultAndStoresOnlyChanges)
{
    const QString& formal = PromptBuilder::defaultInstruction();
    EXPECT_EQ(PromptBuilder::editableCustomInstruction(QString()), formal);
    EXPECT_EQ(PromptBuilder::editableCustomInstruction(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(PromptBuilder::storedCustomInstruction(formal), QString());
    EXPECT_EQ(PromptBuilder::storedCustomInstruction(formal + QLatin1Char('\n')),
        formal + QLatin1Char('\n'));
    EXPECT_EQ(PromptBuilder::storedCustomInstruction(QStringLiteral("要約して")),
        QStringLiteral("要約して"));
}
