// test-labels: phone
#include "Phone/Compose/PostPrediction.h"
#include "Phone/Compose/UserDictionaryBridge.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using UserDictionaryBridge::LexiconEntry;
using UserDictionaryBridge::WordPair;

namespace vocapel::UserDictionaryBridge {
void PrintTo(const WordPair& pair, std::ostream* os)
{
    *os << "(" << pair.word.toStdString() << ", " << pair.ruby.toStdString() << ")";
}
} // namespace vocapel::UserDictionaryBridge

TEST(PostPrediction, FilteredKeepsDistinctSingleLinePredictions)
{
    const QStringList predictions{"です", "", "です", "ます", "まで", "から"};
    EXPECT_EQ(PostPrediction::filtered(predictions, "ます", 2), (QStringList{"です", "まで"}));
    EXPECT_EQ(
        PostPrediction::filtered(predictions, "ます", 10), (QStringList{"です", "まで", "から"}));
    EXPECT_TRUE(PostPrediction::filtered(predictions, "ます", 0).isEmpty());
    EXPECT_TRUE(PostPrediction::filtered(predictions, "ます", -3).isEmpty());
    for (const char16_t* broken : {u"行\n", u"a\rb", u"x\u2028y", u"\u0085", u"p\u000Bq"})
        EXPECT_TRUE(PostPrediction::filtered({QString::fromUtf16(broken)}, "", 5).isEmpty());
}

TEST(PostPrediction, StillValidWhileTheContextEndsWithTheInsertion)
{
    EXPECT_FALSE(PostPrediction::stillValid(std::nullopt, "は"));
    EXPECT_FALSE(PostPrediction::stillValid(std::nullopt, ""));
    EXPECT_TRUE(PostPrediction::stillValid(QString("今日は"), "は"));
    EXPECT_TRUE(PostPrediction::stillValid(QString("今日は"), ""));
    EXPECT_TRUE(PostPrediction::stillValid(QString(""), ""));
    EXPECT_FALSE(PostPrediction::stillValid(QString("今日は、"), "は"));
    EXPECT_TRUE(PostPrediction::stillValid(QString::fromUtf16(u"かか\u3099"), "が"));
}

TEST(UserDictionaryBridge, DictionaryReadingsBecomeHiragana)
{
    const QString text = QString::fromUtf16(u"\uFEFF# 固有名詞\n"
                                            u"東京,トウキョウ\n"
                                            u"渋谷,しぶや,しぶ屋|渋屋\n"
                                            u"ハート,ハート\n"
                                            u"漢字,かん字\n"
                                            u"iPhone,あいふぉん\n"
                                            u"ABC,ABC\n"
                                            u"空白,く う\n"
                                            u"無読み\n"
                                            u"中黒,ア・イ\n"
                                            u"濁点,か\u3099き\n"
                                            u"東京,トウキョウ\n");
    EXPECT_EQ(UserDictionaryBridge::entries(text),
        (QList<WordPair>{{"東京", "とうきょう"}, {"渋谷", "しぶや"}, {"ハート", "はーと"},
            {"iPhone", "あいふぉん"}, {"濁点", "がき"}, {"東京", "とうきょう"}}));
    EXPECT_TRUE(UserDictionaryBridge::entries(QString()).isEmpty());
}

TEST(UserDictionaryBridge, LexiconShortcutsWithKanaInput)
{
    const QString forty(40, QChar(u'字'));
    const QString fortyOne(41, QChar(u'字'));
    const QList<LexiconEntry> lexicon{
        {"おせわ", "いつもお世話になっております"},
        {"ながい", forty},
        {"ながすぎ", fortyOne},
        {"おなじ", "おなじ"},
        {"から", ""},
        {"mail", "me@example.com"},
        {"アド", "me@example.com"},
        {"おせわ", "いつもお世話になっております"},
    };
    EXPECT_EQ(UserDictionaryBridge::entries(lexicon),
        (QList<WordPair>{{"いつもお世話になっております", "おせわ"}, {forty, "ながい"},
            {"me@example.com", "あど"}}));
}

TEST(UserDictionaryBridge, MergedKeepsTheFirstOfEachPair)
{
    const QList<WordPair> dictionary{
        {"東京", "とうきょう"}, {"京", "きょう"}, {"東京", "とうきょう"}};
    const QList<WordPair> lexicon{{"今日", "きょう"}, {"東京", "とうきょう"}, {"京", "けい"}};
    EXPECT_EQ(UserDictionaryBridge::merged(dictionary, lexicon),
        (QList<WordPair>{
            {"東京", "とうきょう"}, {"京", "きょう"}, {"今日", "きょう"}, {"京", "けい"}}));
}
