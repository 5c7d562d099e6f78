#include "Shell/Launcher/LauncherEditor.h"
#include "Foundation/UuidText.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

LauncherCard card(const QString& id, qint64 col, qint64 row,
    LauncherCardKind kind = LauncherCardKind::dictate, const QString& symbol = "mic.fill")
{
    LauncherCard c;
    c.id = id;
    c.col = col;
    c.row = row;
    c.kind = kind;
    c.symbol = symbol;
    c.label = id;
    return c;
}

// A 3 by 2 grid: a at (0,0), b at (1,0), and h hidden at (4,1).
LauncherLayout sample()
{
    return LauncherLayout{1, 3, 2, {card("a", 0, 0), card("b", 1, 0), card("h", 4, 1)}};
}

struct Cell {
    qint64 col, row;
    bool operator==(const Cell&) const = default;
};

QList<Cell> cells(const LauncherLayout& layout)
{
    QList<Cell> list;
    for (const LauncherCard& c : layout.cards)
        list.append({c.col, c.row});
    return list;
}

} // namespace

TEST(LauncherEditorTest, AddingAppendsADefaultCardOnlyOnAFreeCellInsideTheGrid)
{
    const LauncherLayout added = LauncherEditor::add(LauncherCardKind::url, 2, 1, sample());
    ASSERT_EQ(added.cards.size(), 4);
    EXPECT_EQ(added.cards.first(3), sample().cards);
    const LauncherCard& fresh = added.cards.last();
    ASSERT_TRUE(UuidText::parse(fresh.id).has_value());
    EXPECT_EQ(fresh.id, fresh.id.toUpper());
    EXPECT_EQ(fresh.col, 2);
    EXPECT_EQ(fresh.row, 1);
    EXPECT_EQ(fresh.kind, LauncherCardKind(LauncherCardKind::url));
    EXPECT_EQ(fresh.label, "");
    EXPECT_EQ(fresh.symbol, "globe");
    EXPECT_EQ(fresh.color, LauncherCardColor::coral);
    EXPECT_EQ(fresh.params,
        (LauncherCardParams{std::nullopt, QString(), std::nullopt, std::nullopt, std::nullopt}));

    struct Refused {
        const char* name;
        qint64 col, row;
    };
    const Refused refused[] = {
        {"taken", 1, 0},
        {"column -1", -1, 0},
        {"column 3 of 3", 3, 0},
        {"row 2 of 2", 0, 2},
        {"row -1", 0, -1},
        {"the hidden card's cell", 4, 1},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(LauncherEditor::add(LauncherCardKind::url, r.col, r.row, sample()), sample());
    }
}

TEST(LauncherEditorTest, NewCardsGetTheirKindsDefaultParams)
{
    using P = LauncherCardParams;
    struct Case {
        LauncherCardKind kind;
        std::optional<P> params;
    };
    const Case cases[] = {
        {LauncherCardKind::custom, P{1, {}, {}, {}, {}}},
        {LauncherCardKind::phrase, P{{}, {}, QString(), LauncherPhraseAction::copy, {}}},
        {LauncherCardKind::app, P{{}, {}, {}, {}, QString()}},
        {LauncherCardKind::dictate, std::nullopt},
        {LauncherCardKind::screenshot, std::nullopt},
        {LauncherCardKind::unknownKind("timer"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.rawValue().toStdString());
        const LauncherLayout added = LauncherEditor::add(c.kind, 0, 1, sample());
        ASSERT_EQ(added.cards.size(), 4);
        EXPECT_EQ(added.cards.last().params, c.params);
        EXPECT_EQ(added.cards.last().symbol, c.kind.defaultSymbol());
    }
}

TEST(LauncherEditorTest, MovingSwapsWithTheCardOnTheTargetAndKeepsTheOrder)
{
    struct Case {
        const char* name;
        QString id;
        qint64 col, row;
        QList<Cell> after;
    };
    const Case cases[] = {
        {"onto its own cell", "a", 0, 0, {{0, 0}, {1, 0}, {4, 1}}},
        {"onto an empty cell", "a", 2, 1, {{2, 1}, {1, 0}, {4, 1}}},
        {"onto a taken cell", "a", 1, 0, {{1, 0}, {0, 0}, {4, 1}}},
        {"outside the grid", "a", 3, 0, {{0, 0}, {1, 0}, {4, 1}}},
        {"a negative cell", "a", 0, -1, {{0, 0}, {1, 0}, {4, 1}}},
        {"an unknown card", "zz", 2, 1, {{0, 0}, {1, 0}, {4, 1}}},
        {"a hidden card onto a taken cell", "h", 1, 0, {{0, 0}, {4, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LauncherLayout moved = LauncherEditor::move(c.id, c.col, c.row, sample());
        EXPECT_EQ(cells(moved), c.after);
        EXPECT_EQ(moved.cards[0].id, "a");
        EXPECT_EQ(moved.cards[2].id, "h");
    }
}

TEST(LauncherEditorTest, MovingOntoACellOfSeveralCardsSwapsOnlyTheFirst)
{
    const LauncherLayout layout{1, 3, 2, {card("a", 0, 0), card("x", 1, 1), card("y", 1, 1)}};
    EXPECT_EQ(
        cells(LauncherEditor::move("a", 1, 1, layout)), (QList<Cell>{{1, 1}, {0, 0}, {1, 1}}));
}

TEST(LauncherEditorTest, RemovingAndResizingKeepTheOtherCardsWhereTheyAre)
{
    EXPECT_EQ(LauncherEditor::remove("zz", sample()), sample());
    const LauncherLayout removed = LauncherEditor::remove("a", sample());
    ASSERT_EQ(removed.cards.size(), 2);
    EXPECT_EQ(removed.cards[0].id, "b");
    EXPECT_EQ(removed.cards[1].id, "h");
    LauncherLayout twins = sample();
    twins.cards.append(card("a", 2, 1));
    EXPECT_EQ(LauncherEditor::remove("a", twins).cards.size(), 2);

    struct Size {
        qint64 columns, rows, newColumns, newRows, hidden;
    };
    const Size sizes[]
        = {{2, 1, 3, 2, 1}, {8, 8, 6, 5, 0}, {5, 2, 5, 2, 0}, {4, 2, 4, 2, 1}, {3, 3, 3, 3, 1}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.columns << "x" << s.rows);
        const LauncherLayout resized = LauncherEditor::resize(s.columns, s.rows, sample());
        EXPECT_EQ(resized.columns, s.newColumns);
        EXPECT_EQ(resized.rows, s.newRows);
        EXPECT_EQ(resized.cards, sample().cards);
        EXPECT_EQ(LauncherEditor::hiddenCount(resized), s.hidden);
    }
}

TEST(LauncherEditorTest, ChangingTheKindResetsParamsAndMovesOnlyADefaultSymbol)
{
    using P = LauncherCardParams;
    struct Case {
        const char* name;
        LauncherCard before;
        LauncherCardKind kind;
        QString symbol;
        std::optional<P> params;
    };
    LauncherCard custom = card("c", 2, 0, LauncherCardKind::custom, "doc.text");
    custom.params = P{3, {}, {}, {}, {}};
    LauncherCard unknown
        = card("c", 2, 0, LauncherCardKind::unknownKind("timer"), "questionmark.square.dashed");
    const Case cases[] = {
        {"default symbol follows", card("c", 2, 0, LauncherCardKind::dictate, "mic.fill"),
            LauncherCardKind::url, "globe", P{{}, QString(), {}, {}, {}}},
        {"chosen symbol stays", card("c", 2, 0, LauncherCardKind::dictate, "star.fill"),
            LauncherCardKind::url, "star.fill", P{{}, QString(), {}, {}, {}}},
        {"the same kind resets params", custom, LauncherCardKind::custom, "doc.text",
            P{1, {}, {}, {}, {}}},
        {"to a kind without params", custom, LauncherCardKind::screenshot, "camera.fill",
            std::nullopt},
        {"from an unknown kind", unknown, LauncherCardKind::phrase, "text.quote",
            P{{}, {}, QString(), LauncherPhraseAction::copy, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherCard before = c.before;
        before.color = LauncherCardColor::purple;
        const LauncherLayout layout{1, 3, 2, {card("a", 0, 0), before}};
        const LauncherLayout changed = LauncherEditor::changeKind("c", c.kind, layout);
        const LauncherCard& after = changed.cards[1];
        EXPECT_EQ(after.kind, c.kind);
        EXPECT_EQ(after.symbol, c.symbol);
        EXPECT_EQ(after.params, c.params);
        EXPECT_EQ(after.label, before.label);
        EXPECT_EQ(after.color, LauncherCardColor::purple);
        EXPECT_EQ(changed.cards[0], layout.cards[0]);
    }
    EXPECT_EQ(LauncherEditor::changeKind("zz", LauncherCardKind::url, sample()), sample());
}

TEST(LauncherEditorTest, SettersChangeOnlyTheFirstCardWithTheIdAsGiven)
{
    const LauncherLayout layout = sample();
    LauncherLayout expected = layout;

    expected.cards[1].symbol = "not.in.the.catalogue";
    EXPECT_EQ(LauncherEditor::setSymbol("b", "not.in.the.catalogue", layout), expected);
    expected = layout;
    expected.cards[1].color = LauncherCardColor::yellow;
    EXPECT_EQ(LauncherEditor::setColor("b", LauncherCardColor::yellow, layout), expected);
    expected = layout;
    // Not reshaped for the kind: a dictate card may hold an address until the next repair.
    const LauncherCardParams params{7, QString("x"), std::nullopt, std::nullopt, std::nullopt};
    expected.cards[1].params = params;
    LauncherLayout withParams = LauncherEditor::setParams("b", params, layout);
    EXPECT_EQ(withParams, expected);
    EXPECT_EQ(LauncherEditor::setParams("b", std::nullopt, withParams), layout);
    for (const auto& unchanged : {LauncherEditor::setSymbol("zz", "x", layout),
             LauncherEditor::setColor("zz", LauncherCardColor::blue, layout),
             LauncherEditor::setParams("zz", params, layout),
             LauncherEditor::setLabel("zz", "x", layout)})
        EXPECT_EQ(unchanged, layout);
}

TEST(LauncherEditorTest, LabelsKeepTheirFirstTwelveCharactersUntrimmed)
{
    const QString family = QString::fromUtf16(u"👨‍👩‍👧");
    struct Case {
        QString label;
        QString stored;
    };
    const Case cases[] = {
        {"", ""},
        {"12345678901234567890", "123456789012"},
        {"123456789012", "123456789012"},
        {"  padded  ", "  padded  "},
        {"            xyz", "            "},
        {family.repeated(13), family.repeated(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(LauncherEditor::setLabel("b", c.label, sample()).cards[1].label, c.stored);
    }
}
