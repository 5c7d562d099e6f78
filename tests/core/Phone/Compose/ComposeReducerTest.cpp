// test-labels: phone
#include "Phone/Compose/ComposeReducer.h"
#include "Phone/Compose/CandidateAugment.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

using Source = ComposeCandidate::Source;
using Event = ComposeReducer::Event;
using Effect = ComposeReducer::Effect;

ComposeCandidate conversion(const QString& text, std::optional<int> readingLength = {})
{
    return {text, Source::conversion, readingLength};
}

ComposeCandidate emoji(const QString& text)
{
    return {text, Source::emoji, std::nullopt};
}

QString sourceName(Source source)
{
    switch (source) {
    case Source::conversion:
        return "conv";
    case Source::prediction:
        return "pred";
    case Source::raw:
        return "raw";
    case Source::llm:
        return "llm";
    case Source::llmPrediction:
        return "llm+";
    case Source::llmPending:
        return "pending";
    case Source::llmFailed:
        return "failed";
    case Source::emoji:
        return "emoji";
    case Source::katakana:
        return "kata";
    }
    return "?";
}

// Effects as one line: "mark(きょう) request(きょう,1)".
QString effectsText(const ComposeReducer::Effects& effects)
{
    QStringList items;
    for (const Effect& effect : effects) {
        switch (effect.kind) {
        case Effect::Kind::modifyPreviousTo:
            items.append(QStringLiteral("modifyPreviousTo(%1)").arg(int(effect.modifier)));
            break;
        case Effect::Kind::mark:
            items.append("mark(" + effect.text + ")");
            break;
        case Effect::Kind::insert:
            items.append("insert(" + effect.text + ")");
            break;
        case Effect::Kind::request:
            items.append(QStringLiteral("request(%1,%2)").arg(effect.text).arg(effect.generation));
            break;
        case Effect::Kind::commit:
            items.append(QStringLiteral("commit(%1,%2,%3)")
                             .arg(effect.text, effect.reading, effect.learn ? "learn" : "nolearn"));
            break;
        case Effect::Kind::clearMarked:
            items.append("clearMarked");
            break;
        case Effect::Kind::deleteBackward:
            items.append("deleteBackward");
            break;
        case Effect::Kind::modifyPrevious:
            items.append("modifyPrevious");
            break;
        }
    }
    return items.join(' ');
}

// The candidate list as one line, the selected cell marked with "*":
// "raw:きょう *conv:今日 kata:キョウ".
QString candidatesText(const ComposeState& state)
{
    QStringList items;
    for (qsizetype i = 0; i < state.candidates.size(); ++i) {
        const ComposeCandidate& c = state.candidates[i];
        items.append((state.selected == i ? "*" : "") + sourceName(c.source) + ':' + c.text);
    }
    return items.join(' ');
}

struct Step {
    Event event;
    QString effects;
    QString candidates; // not checked when empty
};

void play(ComposeReducer& reducer, std::initializer_list<Step> steps)
{
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        EXPECT_EQ(effectsText(reducer.send(step.event)), step.effects);
        if (!step.candidates.isEmpty()) {
            EXPECT_EQ(candidatesText(reducer.state()), step.candidates);
        }
    }
}

Event key(Event::Kind kind)
{
    return Event::of(kind);
}

} // namespace

TEST(ComposeReducer, ConversionExchangeFromInputToCommit)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("きょう"), "mark(きょう) request(きょう,1)", "raw:きょう"},
            {Event::candidates(1, {conversion("今日"), conversion("京"), conversion("強")}, false),
                "", "raw:きょう conv:今日 kata:キョウ conv:京 conv:強"},
            {key(Event::Kind::space), "mark(今日)",
                "raw:きょう *conv:今日 kata:キョウ conv:京 conv:強"},
            {key(Event::Kind::enter), "commit(今日,きょう,learn)"},
        });
    EXPECT_EQ(reducer.state(), ComposeState::idle());
    EXPECT_EQ(reducer.generation(), 2u);
    // A late answer of the old request is dropped.
    EXPECT_EQ(effectsText(reducer.send(Event::candidates(1, {conversion("京")}, false))), "");
    EXPECT_EQ(reducer.state(), ComposeState::idle());
}

TEST(ComposeReducer, RomajiLettersAloneAskForNothingButAdvanceTheGeneration)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::romaji("k"), "mark(k)", "raw:k"},
            {Event::romaji("a"), "mark(か) request(か,2)", "raw:か"},
            {Event::romaji("n"), "mark(かn) request(かん,3)"},
            {key(Event::Kind::enter), "commit(かん,かん,learn)"},
        });
}

TEST(ComposeReducer, KeysWhileIdleEditTheHostText)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {key(Event::Kind::space), "insert(\u3000)"},
            {key(Event::Kind::enter), "insert(\n)"},
            {key(Event::Kind::deleteKey), "deleteBackward"},
            {key(Event::Kind::modify), "modifyPrevious"},
            {Event::modifyTo(KanaModifier::Kind::small), "modifyPreviousTo(2)"},
            {Event::toggleReplaceLast("き"), ""},
            {key(Event::Kind::commit), ""},
            {key(Event::Kind::abandon), ""},
            {key(Event::Kind::requestConversion), ""},
            {Event::input(""), ""},
            {Event::select(0), ""},
            {Event::llmCandidate(0, "今日", false), ""},
        });
    EXPECT_EQ(reducer.generation(), 0u);
    reducer.idleSpace = " ";
    EXPECT_EQ(effectsText(reducer.send(key(Event::Kind::space))), "insert( )");
}

TEST(ComposeReducer, SpaceSelectsOnlyConversionsOrAIAnswers)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("かお"), "mark(かお) request(かお,1)"},
            {Event::emojiCandidates(1, {emoji("😊")}), "", "raw:かお emoji:😊"},
            {key(Event::Kind::space), "", "raw:かお emoji:😊"},
            {Event::candidates(1, {conversion("顔")}, false), "", "raw:かお conv:顔 kata:カオ"},
            {Event::llmCandidate(1, "顔", false), "mark(顔)", "*llm:顔 raw:かお kata:カオ"},
            {key(Event::Kind::space), "", "*llm:顔 raw:かお kata:カオ"},
        });
    EXPECT_FALSE(reducer.state().autoSelected);
}

TEST(ComposeReducer, DeleteFirstDeselectsThenRemovesACharacter)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("きょう"), "mark(きょう) request(きょう,1)"},
            {Event::candidates(1, {conversion("今日")}, false), ""},
            {key(Event::Kind::space), "mark(今日)"},
            {key(Event::Kind::deleteKey), "mark(きょう)", "raw:きょう conv:今日 kata:キョウ"},
            {key(Event::Kind::deleteKey), "mark(きょ) request(きょ,2)", "raw:きょ"},
            {key(Event::Kind::deleteKey), "mark(き) request(き,3)"},
            {key(Event::Kind::deleteKey), "clearMarked"},
        });
    EXPECT_EQ(reducer.state(), ComposeState::idle());
    EXPECT_EQ(reducer.generation(), 4u);
}

TEST(ComposeReducer, SelectingAPartialConversionKeepsTheRestComposing)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("きょうは"), "mark(きょうは) request(きょうは,1)"},
            {Event::candidates(1, {conversion("今日は"), conversion("巨", 2)}, false), "",
                "raw:きょうは conv:今日は kata:キョウハ conv:巨"},
            {Event::select(3), "commit(巨,きょ,learn) mark(うは) request(うは,2)", "raw:うは"},
            {Event::candidates(2, {emoji("🐮")}, false), "", "raw:うは emoji:🐮 kata:ウハ"},
            {Event::select(2), "commit(ウハ,うは,nolearn)"},
        });
}

TEST(ComposeReducer, PendingRomajiAfterTheReadingFollowsTheCandidate)
{
    struct Case {
        const char* name;
        Event finish;
        QString effects;
    };
    const Case cases[] = {
        {"enter", key(Event::Kind::enter), "commit(漢字k,かんじ,learn)"},
        {"select", Event::select(1), "commit(漢字,かんじ,learn) mark(k)"},
        {"raw", Event::select(0), "commit(かんじk,かんじ,learn)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComposeReducer reducer;
        for (QChar letter : QStringLiteral("kanjik"))
            reducer.send(Event::romaji(QString(letter)));
        ASSERT_EQ(reducer.state().text, "かんじk");
        const std::uint64_t generation = reducer.generation();
        reducer.send(Event::candidates(generation, {conversion("漢字")}, false));
        if (c.name == std::string("enter")) {
            EXPECT_EQ(effectsText(reducer.send(key(Event::Kind::space))), "mark(漢字k)");
        }
        EXPECT_EQ(effectsText(reducer.send(c.finish)), c.effects);
    }
}

TEST(ComposeReducer, NewInputWhileSelectedCommitsFirst)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("あめ"), "mark(あめ) request(あめ,1)"},
            {Event::candidates(1, {conversion("雨")}, false), ""},
            {key(Event::Kind::space), "mark(雨)"},
            {Event::input("が"), "commit(雨,あめ,learn) mark(が) request(が,3)"},
            {Event::candidates(3, {conversion("蛾")}, false), ""},
            {key(Event::Kind::space), "mark(蛾)"},
            {Event::romaji("k"), "commit(蛾,が,learn) mark(k)"},
        });
}

TEST(ComposeReducer, ModifiersAndMultiTapRewriteTheLastCharacter)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("はつ"), "mark(はつ) request(はつ,1)"},
            {key(Event::Kind::modify), "mark(はっ) request(はっ,2)"},
            {key(Event::Kind::modify), "mark(はづ) request(はづ,3)"},
            {Event::modifyTo(KanaModifier::Kind::small), "mark(はっ) request(はっ,4)"},
            {Event::modifyTo(KanaModifier::Kind::semiVoiced), ""},
            {Event::toggleReplaceLast("て"), "mark(はて) request(はて,5)"},
            {Event::input("ん"), "mark(はてん) request(はてん,6)"},
            {key(Event::Kind::modify), ""},
        });
}

TEST(ComposeReducer, AbandonAndRequestConversion)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("ねこ"), "mark(ねこ) request(ねこ,1)"},
            {Event::candidates(1, {conversion("猫")}, false), ""},
            {key(Event::Kind::space), "mark(猫)"},
            {key(Event::Kind::requestConversion), "request(ねこ,2)", "raw:ねこ *conv:猫 kata:ネコ"},
            {Event::candidates(1, {conversion("寝子")}, false), "", "raw:ねこ *conv:猫 kata:ネコ"},
            {key(Event::Kind::abandon), "clearMarked"},
        });
    EXPECT_EQ(reducer.generation(), 3u);
    EXPECT_EQ(reducer.state(), ComposeState::idle());

    ComposeReducer letters;
    letters.send(Event::romaji("k"));
    EXPECT_EQ(effectsText(letters.send(key(Event::Kind::requestConversion))), "");
    EXPECT_EQ(letters.generation(), 2u);
}

TEST(ComposeReducer, CandidateAnswersKeepAIAnswersFirstAndDropDuplicates)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("きょう"), "mark(きょう) request(きょう,1)"},
            {Event::llmRequested(1), "", "pending: raw:きょう"},
            {Event::llmCandidate(1, "今日", false), "mark(今日)", "*llm:今日 raw:きょう"},
            {Event::candidates(
                 1, {conversion("今日"), conversion("京"), conversion("キョウ")}, false),
                "mark(今日)", "*llm:今日 raw:きょう conv:キョウ conv:京"},
        });

    QList<ComposeCandidate> fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(conversion(QString::number(i)));
    reducer.send(Event::candidates(1, fifty, false));
    // The AI answer, the raw text, the katakana form and the first 40 values.
    ASSERT_EQ(reducer.state().candidates.size(), 43);
    EXPECT_EQ(reducer.state().candidates[3].source, Source::katakana);
    EXPECT_EQ(reducer.state().candidates.last().text, "39");
}

TEST(ComposeReducer, EmojiAnswersGoLastAndAreDroppedByLaterLookups)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("ねこ"), "mark(ねこ) request(ねこ,1)"},
            {Event::emojiCandidates(1, {emoji("🐱"), conversion("猫"), emoji("🐈")}), "",
                "raw:ねこ emoji:🐱 emoji:🐈"},
            {Event::candidates(1, {conversion("猫")}, false), "", "raw:ねこ conv:猫 kata:ネコ"},
            {Event::emojiCandidates(1, {emoji("🐈"), emoji("猫")}), "",
                "raw:ねこ conv:猫 kata:ネコ emoji:🐈"},
            {Event::emojiCandidates(1, {emoji("🐾")}), "", "raw:ねこ conv:猫 kata:ネコ emoji:🐾"},
        });
}

TEST(ComposeReducer, AIAnswersPlaceholdersAndAutomaticPicks)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("おはよ"), "mark(おはよ) request(おはよ,1)"},
            {Event::candidates(1, {conversion("お早よ")}, false), ""},
            {Event::llmRequested(1), "", "pending: raw:おはよ conv:お早よ kata:オハヨ"},
            {Event::llmCandidate(1, "", false), "", "failed: raw:おはよ conv:お早よ kata:オハヨ"},
            {Event::llmRequested(1), "", "pending: raw:おはよ conv:お早よ kata:オハヨ"},
            // An extended answer is never picked on its own.
            {Event::llmCandidate(1, "おはようございます", true), "",
                "llm+:おはようございます raw:おはよ conv:お早よ kata:オハヨ"},
            {Event::llmCandidate(1, "おはよ", false), "mark(おはよ)",
                "*llm:おはよ llm+:おはようございます conv:お早よ kata:オハヨ"},
            // The raw text with the same text left the list: the first answer replaced it.
            {Event::llmFailed(1), "",
                "*llm:おはよ llm+:おはようございます conv:お早よ kata:オハヨ"},
        });
}

TEST(ComposeReducer, PlainAIAnswersTakeOverOnlyASpaceKeySelection)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("はし"), "mark(はし) request(はし,1)"},
            {Event::candidates(1, {conversion("橋"), conversion("箸")}, false), ""},
            {key(Event::Kind::space), "mark(橋)", "raw:はし *conv:橋 kata:ハシ conv:箸"},
            // Chosen by the space key: a plain AI answer takes over.
            {Event::llmCandidate(1, "端", false), "mark(端)",
                "*llm:端 raw:はし conv:橋 kata:ハシ conv:箸"},
            {Event::llmCandidate(1, "箸", true), "", "llm+:箸 *llm:端 raw:はし conv:橋 kata:ハシ"},
        });
    EXPECT_TRUE(reducer.state().autoSelected);

    // A selection made by an earlier answer stays when the next plain answer arrives.
    ComposeReducer answered;
    play(answered,
        {
            {Event::input("はし"), "mark(はし) request(はし,1)"},
            {Event::llmCandidate(1, "橋", false), "mark(橋)", "*llm:橋 raw:はし"},
            {Event::llmCandidate(1, "端", false), "", "llm:端 *llm:橋 raw:はし"},
        });
}

TEST(ComposeReducer, ASelectionThatLeavesTheListIsLostOrRetained)
{
    ComposeReducer reducer;
    play(reducer,
        {
            {Event::input("はし"), "mark(はし) request(はし,1)"},
            {Event::llmCandidate(1, "橋", false), "mark(橋)", "*llm:橋 raw:はし"},
            // The selection follows its candidate to its new place.
            {Event::llmCandidate(1, "箸", true), "", "llm+:箸 *llm:橋 raw:はし"},
        });
    ComposeReducer retained;
    play(retained,
        {
            {Event::input("はし"), "mark(はし) request(はし,1)"},
            {Event::candidates(1, {conversion("橋")}, false), ""},
            {key(Event::Kind::space), "mark(橋)"},
            {Event::candidates(1, {conversion("箸")}, true), "", "raw:はし conv:箸 kata:ハシ"},
        });
    ASSERT_TRUE(retained.state().retainedSelection);
    EXPECT_EQ(retained.state().selectedCandidate(), conversion("橋"));
    EXPECT_EQ(retained.state().displayedText(), "橋");
    // Found again by a later answer: selected in place, no longer retained.
    EXPECT_EQ(
        effectsText(retained.send(Event::candidates(1, {conversion("橋")}, false))), "mark(橋)");
    EXPECT_EQ(candidatesText(retained.state()), "raw:はし *conv:橋 kata:ハシ");
    EXPECT_FALSE(retained.state().retainedSelection);

    // The selected answer comes back as a continuation: nothing holds the selection.
    ComposeReducer lost;
    play(lost,
        {
            {Event::input("はし"), "mark(はし) request(はし,1)"},
            {Event::llmCandidate(1, "橋", false), "mark(橋)", "*llm:橋 raw:はし"},
            {Event::llmCandidate(1, "橋", true), "mark(はし)", "llm+:橋 raw:はし"},
        });
    EXPECT_FALSE(lost.state().selectedCandidate());
    EXPECT_FALSE(lost.state().autoSelected);
}

TEST(ComposeReducer, AnswersOfAnotherGenerationAreDropped)
{
    ComposeReducer reducer;
    reducer.send(Event::input("あ"));
    reducer.send(Event::input("め"));
    ASSERT_EQ(reducer.generation(), 2u);
    const ComposeState before = reducer.state();
    for (const Event& stale :
        {Event::candidates(1, {conversion("亜")}, false), Event::emojiCandidates(1, {emoji("🍬")}),
            Event::llmRequested(3), Event::llmCandidate(1, "雨", false), Event::llmFailed(0)}) {
        EXPECT_EQ(effectsText(reducer.send(stale)), "");
        EXPECT_EQ(reducer.state(), before);
    }
    EXPECT_EQ(effectsText(reducer.send(Event::select(5))), "");
    EXPECT_EQ(effectsText(reducer.send(Event::select(-1))), "");
}

TEST(ComposeState, DisplayedTextPutsTheCandidateBeforeTheUncoveredRest)
{
    struct Case {
        QString text;
        ComposeCandidate candidate;
        QString expected;
    };
    const Case cases[] = {
        {"きょうは", conversion("今日は"), "今日は"},
        {"きょうは", conversion("巨", 2), "巨うは"},
        {"きょうは", conversion("全部", 9), "全部"},
        {"きょうは", conversion("今", -3), "今きょうは"},
        {"かんじk", conversion("漢字"), "漢字k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        const ComposeState state = ComposeState::composing(c.text, {c.candidate}, 0);
        EXPECT_EQ(state.displayedText(), c.expected);
    }
    EXPECT_EQ(ComposeState::composing("かn", {}).reading(), "かん");
    EXPECT_EQ(ComposeState::composing("かn", {}, 3).displayedText(), "かn");
    EXPECT_EQ(ComposeState::idle().displayedText(), "");
}

TEST(CandidateAugment, KatakanaFormTakesTheThirdPlace)
{
    EXPECT_EQ(CandidateAugment::katakana(u"ぁきょうゖゝー漢"), "ァキョウヶゝー漢");
    const ComposeCandidate raw{"きょう", Source::raw, std::nullopt};
    const ComposeCandidate kata{"キョウ", Source::katakana, std::nullopt};
    const ComposeCandidate found{"キョウ", Source::conversion, 3};
    struct Case {
        const char* name;
        QList<ComposeCandidate> list;
        QList<ComposeCandidate> expected;
    };
    const Case cases[] = {
        {"inserted", {raw, conversion("今日"), conversion("京")},
            {raw, conversion("今日"), kata, conversion("京")}},
        {"short list", {raw}, {raw, kata}},
        {"empty list", {}, {kata}},
        {"already high", {found, raw}, {found, raw}},
        {"at two", {raw, conversion("今日"), found}, {raw, conversion("今日"), found}},
        {"moved up", {raw, conversion("a"), conversion("b"), conversion("c"), found},
            {raw, conversion("a"), found, conversion("b"), conversion("c")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CandidateAugment::withKatakana(c.list, "きょう"), c.expected);
    }
    const QList<ComposeCandidate> noKana{conversion("ABC")};
    EXPECT_EQ(CandidateAugment::withKatakana(noKana, "ABC"), noKana);
    EXPECT_EQ(CandidateAugment::withKatakana(noKana, ""), noKana);
}

TEST(CandidateGridLayout, OverflowsCountsGreedyLines)
{
    struct Case {
        QList<double> widths;
        double gap;
        double available;
        int rows;
        bool expected;
    };
    const Case cases[] = {
        {{50, 50, 50}, 10, 100, 2, true},
        {{50, 50, 50}, 10, 100, 3, false},
        {{50, 50, 50}, 10, 100, 1, true}, // 100 < 170
        {{50, 50, 50}, 10, 170, 1, false},
        {{45, 45}, 10, 100, 1, false},
        {{}, 10, 0, 1, false},
        {{500}, 10, 100, 2, false}, // one cell never overflows several rows
        {{500}, 10, 100, 0, true},
        {{500, 500}, 0, 100, 2, false}, // each too wide cell takes one line
        {{40, 40, 40, 40}, 10, 90, 2, false},
        {{40, 40, 41, 40}, 10, 90, 2, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(index++);
        EXPECT_EQ(CandidateGridLayout::overflows(c.widths, c.gap, c.available, c.rows), c.expected);
    }
}
