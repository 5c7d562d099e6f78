// test-labels: phone
#include "Phone/Calibration/PostureDecision.h"

#include "support/QtPrinters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

using namespace vocapel;
using namespace Qt::StringLiterals;
using Decision = PostureDecision;
using Kind = PostureDecision::Kind;

namespace vocapel {

void PrintTo(const PostureDecision& decision, std::ostream* os)
{
    *os << "kind " << int(decision.kind) << " id " << decision.id;
}

} // namespace vocapel

namespace {

const QString context = u"kana/縦/center"_s;

// A model of `count` samples at the keyboard's centre: it predicts (dx, dy) everywhere.
PostureModel constantModel(double dx, double dy, int count = 10)
{
    PostureModel model;
    for (int i = 0; i < count; ++i)
        model.add(0, 0, dx, dy);
    return model;
}

PostureProfile profile(int id, std::optional<PostureModel> model, double lastUsed = 0)
{
    PostureProfile p{id, lastUsed, {}};
    if (model)
        p.models.insert(context, *model);
    return p;
}

PostureState stateOf(int current, QList<PostureProfile> profiles)
{
    PostureState state;
    state.current = current;
    state.profiles = std::move(profiles);
    return state;
}

// Samples at the keyboard's centre with these offsets, repeated to fill `count`.
PostureWindow windowOf(const QList<QPointF>& offsets, int count = PostureProfiles::windowSize)
{
    PostureWindow window(PostureProfiles::windowSize);
    for (int i = 0; i < count; ++i) {
        const QPointF o = offsets[i % offsets.size()];
        window.append(PostureSample{u"kana/縦/center/1/1"_s, 0, 0, o.x(), o.y(), false});
    }
    return window;
}

struct Report {
    double current;
    std::optional<double> best;
};

} // namespace

TEST(PostureScores, ScoreSpreadAndMaturity)
{
    const QList<PostureSample> samples = windowOf({QPointF(6, 2), QPointF(2, -2)}, 4).samples();
    // Mean offset (4, 0).
    EXPECT_EQ(PostureProfiles::score(samples, std::nullopt), 16);
    EXPECT_EQ(PostureProfiles::score(samples, constantModel(1, 1, 9)), 16);
    EXPECT_EQ(PostureProfiles::score(samples, constantModel(1, 1)), 10);
    EXPECT_EQ(
        PostureProfiles::score(windowOf({QPointF(6, 2)}, 3), constantModel(30, 0)), 18 * 18 + 4);
    EXPECT_EQ(PostureProfiles::score(QList<PostureSample>(), constantModel(1, 1)), 0);
    // Each offset is (±2, ±2) from the mean.
    EXPECT_EQ(PostureProfiles::spread(samples), 8);
    EXPECT_EQ(PostureProfiles::spread({}), 0);

    PostureProfile mixed = profile(0, constantModel(0, 0));
    mixed.models.insert(u"kana/横/left"_s, PostureModel{30.7});
    EXPECT_EQ(PostureProfiles::maturity(mixed), 30);
    EXPECT_EQ(PostureProfiles::maturity(profile(0, std::nullopt)), 0);
}

TEST(PostureScores, DistanceBetweenProfiles)
{
    const PostureProfile a = profile(0, constantModel(3, 1));
    const PostureProfile b = profile(1, constantModel(0, 0));
    EXPECT_DOUBLE_EQ(*PostureProfiles::distance(a, b), 10);
    EXPECT_EQ(PostureProfiles::distance(a, a), 0);
    EXPECT_FALSE(PostureProfiles::distance(a, profile(2, constantModel(0, 0, 9))));
    EXPECT_FALSE(PostureProfiles::distance(a, profile(2, std::nullopt)));

    // The mean over the contexts both can compare.
    PostureProfile two = a;
    two.models.insert(u"kana/横/left"_s, constantModel(0, 0));
    two.models.insert(u"kana/横/right"_s, constantModel(0, 0));
    PostureProfile other = b;
    other.models.insert(u"kana/横/left"_s, constantModel(4, 2));
    EXPECT_DOUBLE_EQ(*PostureProfiles::distance(two, other), 15);

    // Predictions are clamped before they are compared.
    EXPECT_DOUBLE_EQ(*PostureProfiles::distance(profile(0, constantModel(50, 0)), b), 24 * 24);
}

TEST(PostureDecide, LearnsWaitsSwitchesOnTheScores)
{
    const double belowMin = std::sqrt(15.9);
    struct Case {
        const char* name;
        PostureState state;
        PostureWindow window;
        Decision expected;
        qint64 holdAfter;
    };
    const Case cases[] = {
        {"no current profile", stateOf(5, {profile(0, constantModel(0, 0))}),
            windowOf({QPointF(0, 0)}), Decision::of(Kind::learnNow), 0},
        {"no model for the context", stateOf(0, {profile(0, std::nullopt)}),
            windowOf({QPointF(0, 0)}), Decision::of(Kind::learnNow), 0},
        {"model of 9.5 samples", stateOf(0, {profile(0, PostureModel{9.5})}),
            windowOf({QPointF(0, 0)}), Decision::of(Kind::learnNow), 0},
        {"window not full", stateOf(0, {profile(0, constantModel(0, 0))}),
            windowOf({QPointF(9, 9)}, 19), Decision::of(Kind::wait), 3},
        {"score 15.9", stateOf(0, {profile(0, constantModel(0, 0))}),
            windowOf({QPointF(belowMin, 0)}), Decision::of(Kind::learn), 0},
        {"score 16", stateOf(0, {profile(0, constantModel(0, 0))}), windowOf({QPointF(4, 0)}),
            Decision::of(Kind::wait), 3},
        {"40 against 10",
            stateOf(0, {profile(0, constantModel(0, 0)), profile(2, constantModel(3, 1))}),
            windowOf({QPointF(6, 2)}), Decision::switchTo(2), 3},
        {"40 against 10.5",
            stateOf(0,
                {profile(0, constantModel(0, 0)),
                    profile(2, constantModel(3, 2 - std::sqrt(1.5)))}),
            windowOf({QPointF(6, 2)}), Decision::of(Kind::wait), 3},
        {"80 against 16",
            stateOf(0, {profile(0, constantModel(0, 0)), profile(1, constantModel(4, 4))}),
            windowOf({QPointF(8, 4)}), Decision::of(Kind::wait), 4},
        {"equal scores: smaller id",
            stateOf(0,
                {profile(0, constantModel(0, 0)), profile(3, constantModel(6, 2)),
                    profile(1, constantModel(6, 2))}),
            windowOf({QPointF(6, 2)}), Decision::switchTo(1), 3},
        {"immature other",
            stateOf(0, {profile(0, constantModel(0, 0)), profile(1, constantModel(6, 2, 9))}),
            windowOf({QPointF(6, 2)}), Decision::of(Kind::wait), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostureWindow window = c.window;
        window.hold = 3;
        EXPECT_EQ(PostureProfiles::decide(window, context, c.state), c.expected);
        EXPECT_EQ(window.hold, c.holdAfter);
    }
}

TEST(PostureDecide, SpawnsAfterTenPoorFitsOfAgreeingTaps)
{
    const PostureState state = stateOf(0, {profile(0, constantModel(0, 0))});
    // Mean (8, 0): score 64. The first pattern spreads 200, the second 300.
    const QList<QPointF> tight{QPointF(18, 10), QPointF(-2, -10)};
    const QList<QPointF> loose{QPointF(23, 5), QPointF(-7, -5), QPointF(23, 5), QPointF(-7, -5),
        QPointF(23, 5), QPointF(-7, -5), QPointF(23, 5), QPointF(-7, -5), QPointF(28, 10),
        QPointF(-12, -10)};
    ASSERT_EQ(PostureProfiles::spread(windowOf(loose, 10).samples()), 300);

    for (const auto& [offsets, last] :
        {std::pair{tight, Decision::of(Kind::spawn)}, std::pair{loose, Decision::of(Kind::wait)}}) {
        PostureWindow window = windowOf(offsets);
        for (int i = 1; i <= 9; ++i) {
            EXPECT_EQ(PostureProfiles::decide(window, context, state), Decision::of(Kind::wait));
            EXPECT_EQ(window.hold, i);
        }
        EXPECT_EQ(PostureProfiles::decide(window, context, state), last);
        EXPECT_EQ(window.hold, last == Decision::of(Kind::spawn) ? 10 : 0);
    }
}

TEST(PostureDecide, ReportsScoresOnlyWhenTheWindowWasScored)
{
    QList<Report> reports;
    const PostureProfiles::ScoreReport record
        = [&reports](double current, std::optional<double> best) {
              reports.append({current, best});
          };
    const PostureState state
        = stateOf(0, {profile(0, constantModel(0, 0)), profile(1, constantModel(3, 1))});

    PostureWindow partial = windowOf({QPointF(6, 2)}, 5);
    PostureProfiles::decide(partial, context, state, record);
    PostureWindow anyWindow = windowOf({QPointF(6, 2)});
    PostureProfiles::decide(anyWindow, u"kana/横/left"_s, state, record);
    EXPECT_TRUE(reports.isEmpty());

    PostureWindow good = windowOf({QPointF(1, 1)});
    PostureProfiles::decide(good, context, state, record);
    PostureWindow poor = windowOf({QPointF(6, 2)});
    PostureProfiles::decide(poor, context, state, record);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].current, 2);
    EXPECT_FALSE(reports[0].best);
    EXPECT_EQ(reports[1].current, 40);
    EXPECT_EQ(reports[1].best, 10);
}

TEST(PostureNextID, FreeIdsFirstThenTheProfileThatGivesWay)
{
    const auto mature = [](double dx) { return constantModel(dx, 0, 30); };
    // A mature profile that shares no context with any other.
    const auto alone = [](int id, double lastUsed) {
        PostureProfile p{id, lastUsed, {}};
        p.models.insert(u"kana/横/center/%1"_s.arg(id), constantModel(0, 0, 30));
        return p;
    };
    struct Case {
        const char* name;
        PostureState state;
        int max;
        PostureNextID expected;
    };
    const Case cases[] = {
        {"free id 2",
            stateOf(0, {profile(0, mature(0)), profile(1, mature(0)), profile(3, mature(0))}), 4,
            {2, {}, {}, {}, {}}},
        {"the only young profile",
            stateOf(0,
                {profile(0, constantModel(0, 0, 12)), profile(1, mature(0)),
                    profile(2, constantModel(0, 0, 12)), profile(3, mature(0))}),
            4, {2, 2, {}, {}, 12}},
        {"least mature young",
            stateOf(1,
                {profile(0, constantModel(0, 0, 20)), profile(1, mature(0)),
                    profile(2, constantModel(0, 0, 12))}),
            3, {2, 2, {}, {}, 12}},
        {"young tie: used longer ago",
            stateOf(1,
                {profile(0, constantModel(0, 0, 12), 5), profile(1, mature(0)),
                    profile(2, constantModel(0, 0, 12), 4)}),
            3, {2, 2, {}, {}, 12}},
        {"young tie: the larger id",
            stateOf(1,
                {profile(2, constantModel(0, 0, 12), 4), profile(1, mature(0)),
                    profile(0, constantModel(0, 0, 12), 4)}),
            3, {2, 2, {}, {}, 12}},
        {"nearest pair with the current one",
            stateOf(0,
                {profile(0, mature(0)), profile(1, mature(10)), profile(2, mature(20)),
                    profile(3, mature(1))}),
            4, {3, 3, 0, 1, {}}},
        {"nearest pair: used longer ago",
            stateOf(0,
                {profile(0, mature(0)), profile(1, mature(10), 7), profile(2, mature(11), 6),
                    profile(3, mature(20))}),
            4, {2, 2, 1, 1, {}}},
        {"nearest pair: equal use, the larger id",
            stateOf(0,
                {profile(0, mature(0)), profile(1, mature(10), 7), profile(2, mature(11), 7),
                    profile(3, mature(20))}),
            4, {2, 2, 1, 1, {}}},
        {"equal distances: smaller id sum",
            stateOf(3,
                {profile(3, mature(11)), profile(2, mature(10)), profile(1, mature(1), 2),
                    profile(0, mature(0), 3)}),
            4, {1, 1, 0, 1, {}}},
        {"nothing comparable: least recently used",
            stateOf(0, {profile(0, mature(0)), alone(1, 5), alone(2, 3), alone(3, 3)}), 4,
            {2, 2, {}, {}, {}}},
        {"only the current profile", stateOf(0, {profile(0, mature(0))}), 1, {0, {}, {}, {}, {}}},
        {"no ids at all", stateOf(1, {profile(1, mature(0))}), 0, {1, {}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        const PostureNextID next = PostureProfiles::nextID(c.state, c.max);
        EXPECT_TRUE(next == c.expected)
            << c.name << ": id " << next.id << " evict " << next.evict.value_or(-1) << " near "
            << next.near.value_or(-1) << " distance " << next.distance.value_or(-1) << " young "
            << next.young.value_or(-1);
    }
}
