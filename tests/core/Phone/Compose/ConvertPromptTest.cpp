// test-labels: phone
#include "Phone/Compose/ConvertPromptBuilder.h"
#include "Phone/Compose/ConvertResponseParser.h"
#include "Phone/Keyboard/FlickConfusions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace vocapel;

namespace {

QString paragraphFixture()
{
    QFile file(QStringLiteral(VOCAPEL_FIXTURES_DIR "/phone/flick_confusions_paragraph.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

DictionaryEntry entry(const QString& surface, const QString& reading)
{
    DictionaryEntry result;
    result.surface = surface;
    result.reading = reading;
    return result;
}

QStringList sectionsOf(const QString& prompt)
{
    return prompt.split(QStringLiteral("\n\n"));
}

} // namespace

TEST(FlickConfusions, NeighbouringKeysInEachDirection)
{
    for (int direction = 0; direction < 5; ++direction)
        EXPECT_EQ(FlickConfusions::pairs(direction).size(), 15) << direction;
    const auto center = FlickConfusions::pairs(0);
    EXPECT_EQ(center.first(), std::make_pair(QString("あ"), QString("か")));
    EXPECT_EQ(center.last(), std::make_pair(QString("わ"), QString("、")));
    const auto down = FlickConfusions::pairs(4);
    EXPECT_EQ(down.last(), std::make_pair(QString("〜"), QString("…")));
    EXPECT_TRUE(FlickConfusions::pairs(5).isEmpty());
    EXPECT_TRUE(FlickConfusions::pairs(-1).isEmpty());

    const auto slips = FlickConfusions::centerSlips();
    ASSERT_EQ(slips.size(), 11);
    EXPECT_EQ(slips.first().first, "あ");
    EXPECT_EQ(slips.first().second, (QStringList{"い", "う", "え", "お"}));
    EXPECT_EQ(slips.last().first, "、");
    EXPECT_EQ(slips.last().second, (QStringList{"。", "？", "！", "…"}));
}

TEST(ConvertPromptBuilder, SectionsInOrderWithTheMistypingParagraph)
{
    const QString paragraph = paragraphFixture();
    ASSERT_EQ(paragraph.split('\n').size(), 10);
    const QString prompt = ConvertPromptBuilder::build("きょうは", "", {});
    const QStringList sections = sectionsOf(prompt);
    // The instruction holds three empty lines of its own, so it splits into four parts.
    ASSERT_EQ(sections.size(), 8);
    EXPECT_EQ(sections[0], "【直前の文】\n（なし）");
    EXPECT_EQ(sections[1], "【読み】\nきょうは");
    EXPECT_TRUE(sections[2].startsWith("あなたは日本語入力システムの「かな漢字変換」です。"));
    EXPECT_TRUE(sections[3].startsWith("【出力】1 行だけ出力してください。"));
    EXPECT_TRUE(sections[4].startsWith("【ルール】\n- 漢字・ひらがな"));
    EXPECT_TRUE(
        sections[5].startsWith("【例】\n- 直前の文「（なし）」＋読み「きょうはいいてんきですね」"));
    EXPECT_TRUE(sections[5].endsWith("→「この文章を短くまとめて」（まとめない。変換するだけ）"));
    EXPECT_EQ(sections[6], paragraph);
    EXPECT_EQ(sections[7], "上の【読み】を変換した 1 行だけを出力:");
    EXPECT_FALSE(prompt.endsWith('\n'));
    const QString instruction = sections.mid(2, 4).join("\n\n");
    EXPECT_EQ(instruction.split('\n').size(), 23);
}

TEST(ConvertPromptBuilder, ContextKeepsItsLast200Characters)
{
    const QString longContext
        = QString(50, QChar(u'前')) + QString(199, QChar(u'文')) + "\U0001F468\u200D\U0001F469";
    const QString prompt = ConvertPromptBuilder::build("よみ", longContext, {});
    EXPECT_EQ(sectionsOf(prompt)[0],
        "【直前の文】\n" + QString(199, QChar(u'文')) + "\U0001F468\u200D\U0001F469");
    const QString lines = "一行目\n二行目";
    EXPECT_EQ(sectionsOf(ConvertPromptBuilder::build("よみ", lines, {}))[0].split('\n'),
        (QStringList{"【直前の文】", "一行目", "二行目"}));
}

TEST(ConvertPromptBuilder, DictionaryListsEveryEntry)
{
    const QString prompt = ConvertPromptBuilder::build(
        "とうきょう", "", {entry("東京", ""), entry("渋谷", "しぶや"), entry("山田", "やまだ")});
    const QStringList sections = sectionsOf(prompt);
    ASSERT_EQ(sections.size(), 9);
    EXPECT_EQ(sections[7],
        "【固有名詞辞書】\n- 「東京」→「東京」\n- 「しぶや」→「渋谷」\n- 「やまだ」→「山田」");
    EXPECT_EQ(sections[8], "上の【読み】を変換した 1 行だけを出力:");
}

TEST(ConvertResponseParser, FirstCleanLineBecomesTheCandidate)
{
    using Result = ConvertResponseParser::Result;
    struct Case {
        const char* reply;
        const char* reading;
        std::optional<Result> expected;
    };
    const Case cases[] = {
        {"1. 「今日は」", "きょうは", Result{"今日は", false}},
        {"+うございます", "うご", Result{"うございます", true}},
        {"＋ ございます", "うご", Result{"ございます", true}},
        {"  今日は\n説明: 今日は", "きょうは", Result{"今日は", false}},
        {"今日は\r\n2. 京は", "きょうは", Result{"今日は", false}},
        {"- 『“今日は”』", "きょうは", Result{"今日は", false}},
        {"・ 2: '今日'", "きょう", Result{"今日", false}},
        {"「今日", "きょう", Result{"「今日", false}}, // quotes go only in pairs
        {"「今日』", "きょう", Result{"「今日』", false}},
        {"\"+今日\"", "きょう", Result{"今日", true}},
        {"12今日", "きょう", Result{"12今日", false}}, // a number without its mark stays
        {"「」", "きょう", std::nullopt},
        {"", "きょう", std::nullopt},
        {"\n\n今日", "きょう", Result{"今日", false}}, // the reply is trimmed first
        {"1.", "きょう", std::nullopt},
        {"+", "きょう", std::nullopt},
        {"今日", "", std::nullopt},
        {"あいうえおかきくけこさしすせそたちつ", "きょう",
            Result{"あいうえおかきくけこさしすせそたちつ", false}},
        {"あいうえおかきくけこさしすせそたちつて", "きょう", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(
            ConvertResponseParser::parse(QString::fromUtf8(c.reply), QString::fromUtf8(c.reading)),
            c.expected);
    }
}
