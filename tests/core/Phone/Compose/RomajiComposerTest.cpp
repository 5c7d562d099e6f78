// test-labels: phone
#include "Phone/Compose/RomajiComposer.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Types each character of `keys` (one key per character) into `start`.
QString typed(const QString& keys, const QString& start = {})
{
    QString text = start;
    for (QChar key : keys)
        text = RomajiComposer::append(QString(key), text);
    return text;
}

} // namespace

TEST(RomajiComposer, TableAndPrefixesHaveTheirSizes)
{
    EXPECT_EQ(RomajiComposer::table().size(), 229);
    EXPECT_EQ(RomajiComposer::prefixes().size(), 53);
    for (auto it = RomajiComposer::table().keyBegin(); it != RomajiComposer::table().keyEnd(); ++it)
        EXPECT_FALSE(RomajiComposer::prefixes().contains(*it)) << it->toStdString();
    // Every lower-case letter either is a key or waits for more.
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        const QString key(QChar{letter});
        EXPECT_TRUE(
            RomajiComposer::table().contains(key) != RomajiComposer::prefixes().contains(key))
            << char(letter);
    }
    EXPECT_FALSE(RomajiComposer::table().contains("n"));
    EXPECT_EQ(RomajiComposer::table().value("xke"), "ヶ");
    EXPECT_EQ(RomajiComposer::table().value("ye"), "いぇ");
}

TEST(RomajiComposer, TypedLettersBecomeKana)
{
    struct Case {
        const char* keys;
        const char* expected;
    };
    const Case cases[] = {
        {"k", "k"},
        {"ka", "か"},
        {"kya", "きゃ"},
        {"shi", "し"},
        {"kk", "っk"},
        {"kka", "っか"},
        {"tchi", "っち"},
        {"tc", "っc"},
        {"na", "な"},
        {"nn", "ん"},
        {"nk", "んk"},
        {"nka", "んか"},
        {"nyx", "nyx"},
        {"nyxa", "nyぁ"},
        {"xtsu", "っ"},
        {"lya", "ゃ"},
        {"kanji", "かんじ"},
        {"konnnichiha", "こんにちは"},
        {"kitte", "きって"},
        {"qx", "qx"},
        {"ww", "っw"},
        {"aa", "ああ"},
        {"xka", "ヵ"},
        {"vu", "ゔ"},
        {"whu", "う"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(typed(QString::fromUtf8(c.keys)), QString::fromUtf8(c.expected));
    }
}

TEST(RomajiComposer, OtherCharactersSettleAPendingN)
{
    struct Case {
        const char* start;
        const char* character;
        const char* expected;
    };
    const Case cases[] = {
        {"n", "、", "ん、"},
        {"n", "A", "んA"},
        {"かn", "1", "かん1"},
        {"k", "、", "k、"}, // other pending letters stay letters
        {"ny", "-", "ny-"},
        {"", "ー", "ー"},
        {"あ", "é", "あé"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + c.character);
        EXPECT_EQ(
            RomajiComposer::append(QString::fromUtf8(c.character), QString::fromUtf8(c.start)),
            QString::fromUtf8(c.expected));
    }
}

TEST(RomajiComposer, OnlyTheTrailingLetterRunIsReprocessed)
{
    // Kana and letters that are not lower-case ASCII end the run.
    EXPECT_EQ(typed("a", "かk"), "かか");
    EXPECT_EQ(typed("a", "nかn"), "nかな");
    EXPECT_EQ(typed("a", "Kk"), "Kか");
    EXPECT_EQ(typed("u", "ｔs"), "ｔす"); // a full-width letter is not pending
    EXPECT_EQ(typed("a", "ts"), "つぁ");
    // A letter written out earlier takes part again.
    EXPECT_EQ(typed("u", "nyx"), "nyぅ");
}

TEST(RomajiComposer, ReadingAndFinalize)
{
    struct Case {
        const char* text;
        const char* reading;
        const char* finalized;
    };
    const Case cases[] = {
        {"かんk", "かん", "かんk"},
        {"かn", "かん", "かん"},
        {"かny", "か", "かny"},
        {"かk", "か", "かk"},
        {"n", "ん", "ん"},
        {"k", "", "k"},
        {"", "", ""},
        {"ABC", "ABC", "ABC"},
        {"漢字", "漢字", "漢字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RomajiComposer::reading(QString::fromUtf8(c.text)), QString::fromUtf8(c.reading));
        EXPECT_EQ(
            RomajiComposer::finalize(QString::fromUtf8(c.text)), QString::fromUtf8(c.finalized));
    }
}
