#include "Live/LiveTranscript.h"
#include "Live/LiveTranscribeSetup.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vocapel {
namespace {

DictionaryEntry entry(const QString& surface, const QStringList& wrongs = {})
{
    DictionaryEntry e;
    e.surface = surface;
    e.wrongs = wrongs;
    return e;
}

TEST(LiveTranscriptTest, FoldsFinalAndInterimEventsInArrivalOrder)
{
    struct Case {
        const char* name;
        std::vector<LiveTranscribeEvent> events;
        QString final;
        QString interim;
    };
    const Case cases[] = {
        {"finals concatenate and clear the tail",
            {LiveInterim{"今日"}, LiveFinal{"今日は"}, LiveFinal{"晴れ"}}, "今日は晴れ", ""},
        {"interim loses the confirmed prefix", {LiveFinal{"今日は"}, LiveInterim{"今日はいい天気"}},
            "今日は", "いい天気"},
        {"interim without the prefix is kept whole", {LiveFinal{"今日は"}, LiveInterim{"きょうは"}},
            "今日は", "きょうは"},
        {"the newest interim replaces the last", {LiveInterim{"あ"}, LiveInterim{"あい"}}, "",
            "あい"},
        {"empty interim clears the tail", {LiveInterim{"あ"}, LiveInterim{""}}, "", ""},
        // か followed by a combining voiced mark is one character (が): no prefix.
        {"prefix must end on a character boundary",
            {LiveFinal{"か"}, LiveInterim{"か\u3099いしゃ"}}, "か", "か\u3099いしゃ"},
        {"other events change nothing",
            {LiveFinal{"あ"}, LiveError{"x"}, LiveDisconnected{"y"}, LiveSetupComplete{},
                LiveGoAway{}},
            "あ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveTranscript transcript;
        for (const auto& event : c.events)
            transcript.apply(event);
        EXPECT_EQ(transcript.final, c.final);
        EXPECT_EQ(transcript.interim, c.interim);
        EXPECT_EQ(transcript.displayFinal(), c.final);
        EXPECT_EQ(transcript.displayInterim(), c.interim);
    }
}

TEST(LiveTranscriptTest, DisplayTextsCarryTheDictionaryCorrections)
{
    const QList<DictionaryEntry> dictionary{
        entry("議事録", {"義事録", "", "議事録"}),
        entry("ボカペル", {"ボカ"}),
    };
    LiveTranscript transcript({}, {}, std::nullopt, dictionary);
    transcript.apply(LiveInterim{"義事録です"});
    EXPECT_EQ(transcript.interim, QString("義事録です"));
    EXPECT_EQ(transcript.displayInterim(), QString("議事録です"));

    transcript.apply(LiveFinal{"ボカの義事録"});
    EXPECT_EQ(transcript.final, QString("ボカの義事録"));
    EXPECT_EQ(transcript.displayFinal(), QString("ボカペルの議事録"));
    EXPECT_EQ(transcript.displayInterim(), QString());

    const LiveTranscript built("義事録", "ボカ", std::nullopt, dictionary);
    EXPECT_EQ(built.displayFinal(), QString("議事録"));
    EXPECT_EQ(built.displayInterim(), QString("ボカペル"));
}

TEST(LiveTranscriptTest, DirectAssignmentLeavesTheDisplayUntilTheNextEvent)
{
    LiveTranscript transcript("あ");
    transcript.final = "い";
    transcript.fallbackNote = "note";
    EXPECT_EQ(transcript.displayFinal(), QString("あ"));
    transcript.apply(LiveFinal{"う"});
    EXPECT_EQ(transcript.displayFinal(), QString("いう"));
    EXPECT_EQ(transcript.fallbackNote, std::optional<QString>("note"));
}

TEST(LiveTranscriptTest, AssembledTextJoinsTheDisplayTextsTrimmed)
{
    LiveTranscript transcript;
    transcript.apply(LiveFinal{"\u3000 今日は"});
    transcript.apply(LiveInterim{"\u3000 今日は晴れ \n"});
    EXPECT_EQ(transcript.assembledText(), QString("今日は晴れ"));

    LiveTranscript interimOnly;
    interimOnly.apply(LiveInterim{"途中"});
    interimOnly.apply(LiveInterim{" 途中まで\n"});
    EXPECT_EQ(interimOnly.assembledText(), QString("途中まで"));
    EXPECT_EQ(LiveTranscript().assembledText(), QString());
}

TEST(LiveTranscribeSetupVocabularyTest, TakesTrimmedDistinctSurfacesInOrderUpToOneThousand)
{
    const QList<DictionaryEntry> entries{entry(" 議事録\n"), entry("ボカペル"), entry("議事録"),
        entry("\u3000"), entry(""), entry("Vocapel"), entry("vocapel")};
    EXPECT_EQ(LiveTranscribeSetup::vocabulary(entries),
        (QStringList{"議事録", "ボカペル", "Vocapel", "vocapel"}));

    QList<DictionaryEntry> many;
    for (int i = 0; i < 1500; ++i)
        many.append(entry(QStringLiteral("語%1").arg(i)));
    const QStringList taken = LiveTranscribeSetup::vocabulary(many);
    ASSERT_EQ(taken.size(), 1000);
    EXPECT_EQ(taken.last(), QStringLiteral("語999"));
}

} // namespace
} // namespace vocapel
