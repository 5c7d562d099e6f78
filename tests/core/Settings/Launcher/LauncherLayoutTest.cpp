#include "Settings/Launcher/LauncherLayout.h"
#include "Foundation/UuidText.h"
#include "Settings/Launcher/LauncherSymbols.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QString idA = "AAAAAAAA-0000-4000-8000-00000000000A";
const QString idB = "BBBBBBBB-0000-4000-8000-00000000000B";
const QString idC = "CCCCCCCC-0000-4000-8000-00000000000C";

LauncherCard card(const QString& id, qint64 col, qint64 row,
    LauncherCardKind kind = LauncherCardKind::dictate, const QString& symbol = "mic.fill")
{
    LauncherCard c;
    c.id = id;
    c.col = col;
    c.row = row;
    c.kind = kind;
    c.symbol = symbol;
    return c;
}

LauncherLayout layoutOf(QList<LauncherCard> cards, qint64 columns = 3, qint64 rows = 2)
{
    return LauncherLayout{1, columns, rows, std::move(cards)};
}

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

} // namespace

// ---- Kinds, colours, actions ----

TEST(LauncherCardKindTest, RawTextsMatchExactlyAndUnknownOnesAreKept)
{
    struct Case {
        QString raw;
        LauncherCardKind::Fixed fixed;
        QString label;
        QString symbol;
    };
    const Case cases[] = {
        {"dictate", LauncherCardKind::dictate, "音声入力", "mic.fill"},
        {"edit", LauncherCardKind::edit, "選択編集", "scissors"},
        {"custom", LauncherCardKind::custom, "カスタム", "doc.text"},
        {"filePage", LauncherCardKind::filePage, "ファイル起こし", "doc.badge.plus"},
        {"url", LauncherCardKind::url, "URL", "globe"},
        {"phrase", LauncherCardKind::phrase, "フレーズ", "text.quote"},
        {"app", LauncherCardKind::app, "アプリ", "app.fill"},
        {"screenshot", LauncherCardKind::screenshot, "スクリーンショット", "camera.fill"},
        {"timer", LauncherCardKind::unknown, "不明", "questionmark.square.dashed"},
        {"Dictate", LauncherCardKind::unknown, "不明", "questionmark.square.dashed"},
        {"filepage", LauncherCardKind::unknown, "不明", "questionmark.square.dashed"},
        {"", LauncherCardKind::unknown, "不明", "questionmark.square.dashed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        const LauncherCardKind kind = LauncherCardKind::fromRaw(c.raw);
        EXPECT_EQ(kind.fixed(), c.fixed);
        EXPECT_EQ(kind.rawValue(), c.raw);
        EXPECT_EQ(kind.defaultLabel(), c.label);
        EXPECT_EQ(kind.defaultSymbol(), c.symbol);
        EXPECT_EQ(kind.isUnknown(), c.fixed == LauncherCardKind::unknown);
    }
}

TEST(LauncherCardKindTest, UnknownKindsAreEqualOnlyByTheirText)
{
    const auto timer = LauncherCardKind::fromRaw("timer");
    EXPECT_EQ(timer, LauncherCardKind::unknownKind("timer"));
    EXPECT_EQ(qHash(timer), qHash(LauncherCardKind::unknownKind("timer")));
    EXPECT_NE(timer, LauncherCardKind::unknownKind("Timer"));
    EXPECT_NE(timer, LauncherCardKind::unknownKind(""));
    EXPECT_NE(
        LauncherCardKind::unknownKind("dictate"), LauncherCardKind(LauncherCardKind::dictate));
    EXPECT_EQ(LauncherCardKind(LauncherCardKind::unknown), LauncherCardKind::unknownKind(""));
}

TEST(LauncherCardKindTest, ColoursAndActionsFallBackForOtherTexts)
{
    EXPECT_EQ(allCases<LauncherCardColor>(),
        (QList<LauncherCardColor>{LauncherCardColor::coral, LauncherCardColor::blue,
            LauncherCardColor::green, LauncherCardColor::yellow, LauncherCardColor::purple,
            LauncherCardColor::gray}));
    EXPECT_EQ(normalized<LauncherCardColor>(u"purple"), LauncherCardColor::purple);
    EXPECT_EQ(normalized<LauncherCardColor>(u"pink"), LauncherCardColor::gray);
    EXPECT_EQ(normalized<LauncherCardColor>(u"Coral"), LauncherCardColor::gray);
    EXPECT_EQ(normalized<LauncherPhraseAction>(u"paste"), LauncherPhraseAction::paste);
    EXPECT_EQ(
        normalized<LauncherPhraseAction>(u"copyAndPaste"), LauncherPhraseAction::copyAndPaste);
    EXPECT_EQ(normalized<LauncherPhraseAction>(u"shout"), LauncherPhraseAction::copy);
    EXPECT_EQ(normalized<LauncherPhraseAction>(u""), LauncherPhraseAction::copy);
}

// ---- What a card shows ----

TEST(LauncherCardTest, DisplayLabelCutsPastTwelveCharactersAndFallsBackOnlyWhenEmpty)
{
    struct Case {
        LauncherCardKind kind;
        QString label;
        QString shown;
    };
    const QString family = QString::fromUtf16(u"👨‍👩‍👧");
    const QString accented = QString::fromUtf16(u"e\u0301");
    const Case cases[] = {
        {LauncherCardKind::url, "", "URL"},
        {LauncherCardKind::dictate, "", "音声入力"},
        {LauncherCardKind::unknownKind("timer"), "", "不明"},
        {LauncherCardKind::url, "  ", "  "},
        {LauncherCardKind::url, "123456789012", "123456789012"},
        {LauncherCardKind::url, "1234567890123", QString::fromUtf16(u"123456789012…")},
        {LauncherCardKind::url, "あいうえおかきくけこさしすせそ",
            QString::fromUtf16(u"あいうえおかきくけこさし…")},
        {LauncherCardKind::url, family.repeated(12), family.repeated(12)},
        {LauncherCardKind::url, family.repeated(13), family.repeated(12) + QChar(0x2026)},
        {LauncherCardKind::url, accented.repeated(13), accented.repeated(12) + QChar(0x2026)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        LauncherCard shown = card(idA, 0, 0, c.kind);
        shown.label = c.label;
        EXPECT_EQ(shown.displayLabel(), c.shown);
    }
}

TEST(LauncherCardTest, DisplaySymbolFallsBackForNamesTheCatalogueDoesNotKnow)
{
    struct Case {
        QString symbol;
        QString shown;
    };
    const Case cases[] = {
        {"mic.fill", "mic.fill"},
        {"hare.fill", "hare.fill"},
        {"Mic.fill", "questionmark.square.dashed"},
        {"rocket.fill", "questionmark.square.dashed"},
        {"", "questionmark.square.dashed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol.toStdString());
        EXPECT_EQ(card(idA, 0, 0, LauncherCardKind::edit, c.symbol).displaySymbol(), c.shown);
    }
    EXPECT_FALSE(card(idA, 0, 0).isUnknown());
    EXPECT_TRUE(card(idA, 0, 0, LauncherCardKind::unknownKind("timer")).isUnknown());
}

// ---- The built-in layout and the visible cards ----

TEST(LauncherLayoutTest, TheDefaultLayoutIsThreeStoredCardsOnTheTopRowAndNeedsNoRepair)
{
    const LauncherLayout layout = LauncherLayout::defaultLayout();
    EXPECT_EQ(layout.version, 1);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(layout.rows, 2);
    ASSERT_EQ(layout.cards.size(), 3);
    const LauncherCardKind::Fixed kinds[]
        = {LauncherCardKind::dictate, LauncherCardKind::edit, LauncherCardKind::filePage};
    const LauncherCardColor colors[]
        = {LauncherCardColor::coral, LauncherCardColor::blue, LauncherCardColor::green};
    for (int i = 0; i < 3; ++i) {
        const LauncherCard& c = layout.cards[i];
        EXPECT_EQ(c.id, QString("00000000-0000-4000-8000-00000000000%1").arg(i + 1));
        EXPECT_EQ(c.col, i);
        EXPECT_EQ(c.row, 0);
        EXPECT_EQ(c.kind, LauncherCardKind(kinds[i]));
        EXPECT_EQ(c.label, c.kind.defaultLabel());
        EXPECT_EQ(c.symbol, c.kind.defaultSymbol());
        EXPECT_EQ(c.color, colors[i]);
        EXPECT_FALSE(c.params.has_value());
    }
    const LauncherLayout::Repair repair = LauncherLayout::normalized(layout);
    EXPECT_EQ(repair.layout, layout);
    EXPECT_TRUE(repair.remarks.isEmpty());
}

TEST(LauncherLayoutTest, CardsOutsideTheGridAreHiddenUntilItGrows)
{
    const LauncherLayout layout
        = layoutOf({card(idA, 0, 0), card(idB, 5, 0), card(idC, 2, 1), card("x", -1, 0)}, 3, 2);
    auto ids = [](const QList<LauncherCard>& cards) {
        QStringList list;
        for (const auto& c : cards)
            list.append(c.id);
        return list;
    };
    EXPECT_EQ(ids(layout.visibleCards()), (QStringList{idA, idC}));
    EXPECT_EQ(ids(layout.visibleCards(6)), (QStringList{idA, idB, idC}));
    EXPECT_EQ(ids(layout.visibleCards(6, 1)), (QStringList{idA, idB}));
    EXPECT_EQ(ids(layout.visibleCards(std::nullopt, 1)), (QStringList{idA}));
}

// ---- Repair ----

TEST(LauncherLayoutRepair, OfCardsSharingACellTheLastInTheListStays)
{
    struct Case {
        const char* name;
        QList<LauncherCard> cards;
        QStringList keptIDs;
        QStringList remarks;
    };
    const Case cases[] = {
        {"two in (1,0)", {card(idA, 1, 0), card(idB, 1, 0), card(idC, 0, 0)}, {idB, idC},
            {"launcher: duplicate cell (1,0) dropped " + idA}},
        {"three in one cell, remarks in list order",
            {card(idA, 2, 1), card(idB, 2, 1), card(idC, 2, 1)}, {idC},
            {"launcher: duplicate cell (2,1) dropped " + idA,
                "launcher: duplicate cell (2,1) dropped " + idB}},
        {"a negative cell competes for (0,0)", {card(idA, 0, 0), card(idB, -2, 0)}, {idB},
            {"launcher: duplicate cell (0,0) dropped " + idA}},
        {"hidden cells count too", {card(idA, 9, 9), card(idB, 9, 9)}, {idB},
            {"launcher: duplicate cell (9,9) dropped " + idA}},
        {"two clashes, remarks in list order",
            {card(idA, 0, 0), card(idB, 1, 0), card(idC, 1, 0), card("D", 0, 0)}, {idC},
            {"launcher: duplicate cell (0,0) dropped " + idA,
                "launcher: duplicate cell (1,0) dropped " + idB}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LauncherLayout::Repair repair = LauncherLayout::normalized(layoutOf(c.cards));
        QStringList kept;
        for (const LauncherCard& k : repair.layout.cards)
            kept.append(k.id);
        if (kept.size() > c.keptIDs.size())
            kept = kept.mid(0, c.keptIDs.size()); // a replaced id ("D") is checked below
        EXPECT_EQ(kept, c.keptIDs);
        EXPECT_EQ(repair.remarks, c.remarks);
    }
}

TEST(LauncherLayoutRepair, IdsStayVerbatimUnlessNotAUuidOrAlreadyGiven)
{
    const QString lower = idA.toLower();
    const LauncherLayout layout = layoutOf({card(lower, 0, 0), card(idA, 1, 0), card("abc", 2, 0),
        card("{" + idB + "}", 0, 1), card(idB, 1, 1), card(lower, 2, 1)});
    const LauncherLayout::Repair repair = LauncherLayout::normalized(layout);
    ASSERT_EQ(repair.layout.cards.size(), 6);
    EXPECT_TRUE(repair.remarks.isEmpty());
    const QList<LauncherCard>& cards = repair.layout.cards;
    EXPECT_EQ(cards[0].id, lower);
    EXPECT_EQ(cards[4].id, idB);
    QSet<QUuid> values;
    for (const int replaced : {1, 2, 3, 5}) {
        SCOPED_TRACE(replaced);
        EXPECT_EQ(cards[replaced].id, cards[replaced].id.toUpper());
        ASSERT_TRUE(UuidText::parse(cards[replaced].id).has_value());
    }
    for (const LauncherCard& c : cards)
        values.insert(*UuidText::parse(c.id));
    EXPECT_EQ(values.size(), 6);
    EXPECT_EQ(LauncherLayout::normalized(repair.layout).layout, repair.layout);
}

TEST(LauncherLayoutRepair, CellsSymbolsAndSizeAreMendedWithoutRemarksOrTouchingLabelsAndVersion)
{
    LauncherCard blank = card(idA, -3, -1, LauncherCardKind::url, "");
    blank.label = "  mine  ";
    LauncherCard unknown = card(idB, 1, 0, LauncherCardKind::unknownKind("timer"), "");
    LauncherCard chosen = card(idC, 2, 0, LauncherCardKind::edit, "rocket.fill");
    LauncherLayout layout = layoutOf({blank, unknown, chosen});
    layout.version = 7;

    struct Size {
        qint64 columns, rows, repairedColumns, repairedRows;
    };
    const Size sizes[]
        = {{9, 1, 6, 2}, {0, 7, 3, 5}, {-4, 2, 3, 2}, {4, 3, 4, 3}, {6, 5, 6, 5}, {3, 2, 3, 2}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.columns << "x" << s.rows);
        layout.columns = s.columns;
        layout.rows = s.rows;
        const LauncherLayout::Repair repair = LauncherLayout::normalized(layout);
        EXPECT_TRUE(repair.remarks.isEmpty());
        EXPECT_EQ(repair.layout.version, 7);
        EXPECT_EQ(repair.layout.columns, s.repairedColumns);
        EXPECT_EQ(repair.layout.rows, s.repairedRows);
        ASSERT_EQ(repair.layout.cards.size(), 3);
        EXPECT_EQ(repair.layout.cards[0].col, 0);
        EXPECT_EQ(repair.layout.cards[0].row, 0);
        EXPECT_EQ(repair.layout.cards[0].label, "  mine  ");
        EXPECT_EQ(repair.layout.cards[0].symbol, "globe");
        EXPECT_EQ(repair.layout.cards[1].symbol, "questionmark.square.dashed");
        EXPECT_EQ(repair.layout.cards[2].symbol, "rocket.fill");
    }
}

TEST(LauncherLayoutRepair, ParamsTakeTheShapeTheirKindAsksFor)
{
    using P = LauncherCardParams;
    const P everything{3, "https://a.example/", "hello", LauncherPhraseAction::paste, "/opt/app"};
    struct Case {
        const char* name;
        LauncherCardKind kind;
        std::optional<P> stored;
        std::optional<P> repaired;
    };
    const Case cases[] = {
        {"custom slot kept", LauncherCardKind::custom, P{5, {}, {}, {}, {}}, P{5, {}, {}, {}, {}}},
        {"custom slot 0", LauncherCardKind::custom, P{0, {}, {}, {}, {}}, P{1, {}, {}, {}, {}}},
        {"custom slot 6", LauncherCardKind::custom, P{6, {}, {}, {}, {}}, P{1, {}, {}, {}, {}}},
        {"custom without params", LauncherCardKind::custom, std::nullopt, P{1, {}, {}, {}, {}}},
        {"custom keeps only the slot", LauncherCardKind::custom, everything, P{3, {}, {}, {}, {}}},
        {"url without params", LauncherCardKind::url, std::nullopt, P{{}, "", {}, {}, {}}},
        {"url keeps only the address", LauncherCardKind::url, everything,
            P{{}, "https://a.example/", {}, {}, {}}},
        {"phrase without params", LauncherCardKind::phrase, std::nullopt,
            P{{}, {}, "", LauncherPhraseAction::copy, {}}},
        {"phrase without action", LauncherCardKind::phrase, P{{}, {}, "hi", {}, {}},
            P{{}, {}, "hi", LauncherPhraseAction::copy, {}}},
        {"phrase keeps text and action", LauncherCardKind::phrase, everything,
            P{{}, {}, "hello", LauncherPhraseAction::paste, {}}},
        {"app keeps its path, loses the address", LauncherCardKind::app, everything,
            P{{}, {}, {}, {}, "/opt/app"}},
        {"app without params", LauncherCardKind::app, std::nullopt, P{{}, {}, {}, {}, ""}},
        {"dictate drops params", LauncherCardKind::dictate, everything, std::nullopt},
        {"edit drops params", LauncherCardKind::edit, P{}, std::nullopt},
        {"filePage drops params", LauncherCardKind::filePage, everything, std::nullopt},
        {"screenshot drops params", LauncherCardKind::screenshot, everything, std::nullopt},
        {"unknown drops params", LauncherCardKind::unknownKind("timer"), everything, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherCard given = card(idA, 0, 0, c.kind, "star.fill");
        given.params = c.stored;
        const LauncherLayout::Repair repair = LauncherLayout::normalized(layoutOf({given}));
        ASSERT_EQ(repair.layout.cards.size(), 1);
        EXPECT_EQ(repair.layout.cards[0].params, c.repaired);
        EXPECT_EQ(LauncherLayout::normalized(repair.layout).layout, repair.layout);
    }
}

// ---- Reading and writing the file's object ----

TEST(LauncherLayoutJson, ReadsFieldByFieldWithTheDefaultsForMissingOrMistypedKeys)
{
    struct Case {
        const char* name;
        const char* json;
        qint64 version, columns, rows;
        qsizetype cards;
    };
    const Case cases[] = {
        {"empty object", "{}", 1, 3, 2, 0},
        {"columns 9 is read as given", R"({"columns": 9, "rows": 1})", 1, 9, 1, 0},
        {"columns as a text", R"({"columns": "9"})", 1, 3, 2, 0},
        {"a fraction where an integer is asked", R"({"columns": 4.5, "rows": 3.0})", 1, 3, 3, 0},
        {"nulls and booleans", R"({"version": null, "columns": true, "rows": null})", 1, 3, 2, 0},
        {"version 2 kept", R"({"version": 2})", 2, 3, 2, 0},
        {"cards not a list", R"({"cards": {"id": "x"}})", 1, 3, 2, 0},
        {"cards holding 5", R"({"columns": 4, "cards": [{"id": "x"}, 5]})", 1, 4, 2, 0},
        {"cards holding a list", R"({"cards": [[], {"id": "x"}]})", 1, 3, 2, 0},
        {"any object is a card", R"({"cards": [{}, {"unknown": 1}]})", 1, 3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LauncherLayout layout = LauncherLayout::fromJson(json(c.json));
        EXPECT_EQ(layout.version, c.version);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.cards.size(), c.cards);
    }
}

TEST(LauncherLayoutJson, CardsAndParamsReadEachKeyOnItsOwn)
{
    const LauncherLayout layout = LauncherLayout::fromJson(json(R"({"cards": [
        {"id": 5, "col": "1", "row": 2.5, "kind": 3, "label": null, "symbol": ["x"],
         "color": "pink", "params": "url", "extra": true},
        {"id": "i", "col": 2, "row": 1, "kind": "phrase", "label": "L", "symbol": "s",
         "color": "purple", "params": {"slot": "3", "url": 1, "text": "t", "action": "shout"}},
        {"kind": "custom", "params": {"slot": 2.0, "path": "/a", "action": 1}},
        {"kind": "phrase", "params": {"action": "copyAndPaste"}}
    ]})"));
    ASSERT_EQ(layout.cards.size(), 4);
    const LauncherCard& mistyped = layout.cards[0];
    EXPECT_EQ(mistyped.id, "");
    EXPECT_EQ(mistyped.col, 0);
    EXPECT_EQ(mistyped.row, 0);
    EXPECT_EQ(mistyped.kind, LauncherCardKind::unknownKind(""));
    EXPECT_EQ(mistyped.label, "");
    EXPECT_EQ(mistyped.symbol, "");
    EXPECT_EQ(mistyped.color, LauncherCardColor::gray);
    EXPECT_FALSE(mistyped.params.has_value());

    const LauncherCard& phrase = layout.cards[1];
    EXPECT_EQ(phrase.id, "i");
    EXPECT_EQ(phrase.col, 2);
    EXPECT_EQ(phrase.row, 1);
    EXPECT_EQ(phrase.kind, LauncherCardKind(LauncherCardKind::phrase));
    EXPECT_EQ(phrase.label, "L");
    EXPECT_EQ(phrase.symbol, "s");
    EXPECT_EQ(phrase.color, LauncherCardColor::purple);
    EXPECT_EQ(phrase.params,
        (LauncherCardParams{
            std::nullopt, std::nullopt, "t", LauncherPhraseAction::copy, std::nullopt}));
    EXPECT_EQ(layout.cards[2].params,
        (LauncherCardParams{2, std::nullopt, std::nullopt, std::nullopt, "/a"}));
    EXPECT_EQ(layout.cards[3].params,
        (LauncherCardParams{std::nullopt, std::nullopt, std::nullopt,
            LauncherPhraseAction::copyAndPaste, std::nullopt}));
}

TEST(LauncherLayoutJson, WritesEveryKeyButParamsWhichHoldOnlyTheirPresentFields)
{
    LauncherCard plain = card(idA, 0, 1, LauncherCardKind::unknownKind(""), "s");
    LauncherCard phrase = card(idB, 2, 0, LauncherCardKind::phrase, "text.quote");
    phrase.label = "挨拶";
    phrase.color = LauncherCardColor::yellow;
    phrase.params = LauncherCardParams{
        std::nullopt, std::nullopt, "a/b", LauncherPhraseAction::copyAndPaste, std::nullopt};
    const LauncherLayout layout{4, 5, 3, {plain, phrase}};

    const QJsonObject object = layout.toJson();
    EXPECT_EQ(object.keys(), (QStringList{"cards", "columns", "rows", "version"}));
    EXPECT_EQ(object.value("version").toInteger(), 4);
    EXPECT_EQ(object.value("columns").toInteger(), 5);
    EXPECT_EQ(object.value("rows").toInteger(), 3);
    const QJsonArray cards = object.value("cards").toArray();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0].toObject(),
        json(R"({"id": "AAAAAAAA-0000-4000-8000-00000000000A", "col": 0, "row": 1, "kind": "",
                 "label": "", "symbol": "s", "color": "gray"})"));
    EXPECT_EQ(cards[1].toObject().value("params").toObject(),
        json(R"({"text": "a/b", "action": "copyAndPaste"})"));
    EXPECT_EQ(cards[1].toObject().value("kind").toString(), "phrase");
    EXPECT_EQ(cards[1].toObject().value("color").toString(), "yellow");
    EXPECT_EQ(LauncherLayout::fromJson(object), layout);
}
