// test-labels: phone
#include "Phone/Calibration/FlickCalibration.h"

#include "Foundation/EncodingError.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

using namespace vocapel;
using namespace Qt::StringLiterals;
using KeyboardLayout::Layer;
using Align = KeyboardSettings::Align;
using Vector = FlickCalibration::Vector;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

FlickCalibration withVectors(std::initializer_list<std::pair<const char16_t*, Vector>> entries)
{
    FlickCalibration calibration;
    for (const auto& [key, vector] : entries)
        calibration.keys.insert(QString::fromUtf16(key), vector);
    return calibration;
}

FlickBoundaries borders(double upRight, double rightDown, double downLeft, double leftUp)
{
    FlickBoundaries b;
    b.upRight = upRight;
    b.rightDown = rightDown;
    b.downLeft = downLeft;
    b.leftUp = leftUp;
    return b;
}

// A vector of length 10 at `degrees`, learned from five samples.
Vector at(double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    return {10 * std::cos(radians), 10 * std::sin(radians), 5};
}

void expectBorders(const FlickBoundaries& actual, const FlickBoundaries& expected)
{
    EXPECT_NEAR(actual.upRight, expected.upRight, 1e-9);
    EXPECT_NEAR(actual.rightDown, expected.rightDown, 1e-9);
    EXPECT_NEAR(actual.downLeft, expected.downLeft, 1e-9);
    EXPECT_NEAR(actual.leftUp, expected.leftUp, 1e-9);
}

} // namespace

TEST(FlickCalibration, KeyPaths)
{
    EXPECT_EQ(FlickCalibration::key(Layer::kana, false, Align::center, 1, 2, FlickDirection::up),
        u"kana/縦/center/1/2/up"_s);
    EXPECT_EQ(FlickCalibration::key(
                  Layer::kana, false, Align::center, 1, std::nullopt, FlickDirection::up),
        u"kana/縦/center/all/up"_s);
    EXPECT_EQ(FlickCalibration::key(
                  Layer::kana, false, Align::left, std::nullopt, 3, FlickDirection::center),
        u"kana/縦/left/all/center"_s);
    EXPECT_EQ(
        FlickCalibration::key(Layer::abcFlick, true, Align::right, 0, 3, FlickDirection::down),
        u"abcFlick/横/right/0/3/down"_s);
}

TEST(FlickCalibration, RecordsARunningMeanWithinBounds)
{
    FlickCalibration calibration;
    calibration.record(u"k"_s, QPointF(30, 0));
    EXPECT_EQ(calibration.vector(u"k"_s), (Vector{30, 0, 1}));
    calibration.record(u"k"_s, QPointF(10, 0));
    EXPECT_EQ(calibration.vector(u"k"_s), (Vector{20, 0, 2}));
    calibration.record(u"far"_s, QPointF(200, -500));
    EXPECT_EQ(calibration.vector(u"far"_s), (Vector{120, -120, 1}));
    EXPECT_EQ(calibration.vector(u"missing"_s), Vector());

    const FlickCalibration before = calibration;
    for (const QPointF bad : {QPointF(infinity, 0), QPointF(0, notANumber)}) {
        calibration.record(u"k"_s, bad);
        calibration.record(u"new"_s, bad);
    }
    EXPECT_EQ(calibration, before);

    FlickCalibration many;
    for (int i = 0; i < 1005; ++i)
        many.record(u"k"_s, QPointF(0, 0));
    many.record(u"k"_s, QPointF(20, 0));
    EXPECT_EQ(many.vector(u"k"_s).count, 1000);
    EXPECT_DOUBLE_EQ(many.vector(u"k"_s).vx, 3);

    calibration.removeKeys(u"f"_s);
    EXPECT_EQ(calibration.keys.keys(), QStringList{u"k"_s});
}

TEST(FlickCalibration, LearnedThresholdsOnlyEverLower)
{
    struct Case {
        Vector vector;
        double base;
        double expected;
    };
    const Case cases[] = {
        {{6, 8, 5}, 25, 10},
        {{6, 8, 4}, 25, 25},
        {{60, 80, 5}, 25, 25},
        {{30, 40, 5}, 25, 25},
        {{24, 32, 5}, 25, 20},
        {{24, 32, 5}, 8, 8},
    };
    for (const Case& c : cases) {
        const FlickCalibration calibration = withVectors({{u"k", c.vector}});
        EXPECT_EQ(calibration.threshold(u"k"_s, c.base), c.expected)
            << c.vector.vx << ' ' << c.vector.count;
    }
    EXPECT_EQ(FlickCalibration().threshold(u"k"_s, 30), 30);

    const FlickCalibration layout = withVectors({{u"kana/縦/center/all/up", {0, -24, 5}},
        {u"kana/縦/center/all/left", {-30, 0, 9}}, {u"kana/縦/center/1/1/down", {0, 24, 5}}});
    EXPECT_EQ(FlickCalibration::thresholds(u"kana/縦/center"_s, 25, layout),
        FlickThresholds(12, 25, 15, 25));
}

TEST(FlickCalibration, AnglesOfTheLearnedVectors)
{
    const FlickCalibration calibration = withVectors({{u"a", {0, -10, 5}}, {u"b", {10, -10, 5}},
        {u"c", {-10, 0, 4}}, {u"d", {-10, 1e-300, 5}}, {u"e", {-10, -1e-300, 5}}});
    EXPECT_DOUBLE_EQ(calibration.meanAngle(u"a"_s, FlickDirection::up), 270);
    EXPECT_DOUBLE_EQ(calibration.meanAngle(u"b"_s, FlickDirection::up), 315);
    EXPECT_DOUBLE_EQ(calibration.meanAngle(u"d"_s, FlickDirection::left), 180);
    const double nearlyFull = calibration.meanAngle(u"e"_s, FlickDirection::left);
    EXPECT_TRUE(nearlyFull >= 0 && nearlyFull < 360) << nearlyFull;
    // Too few samples, or none: the standard angles.
    const std::pair<FlickDirection, double> standard[]
        = {{FlickDirection::center, 0}, {FlickDirection::left, 180}, {FlickDirection::up, 270},
            {FlickDirection::right, 0}, {FlickDirection::down, 90}};
    for (const auto& [direction, angle] : standard) {
        EXPECT_EQ(calibration.meanAngle(u"c"_s, direction), angle);
        EXPECT_EQ(calibration.meanAngle(u"none"_s, direction), angle);
    }

    EXPECT_EQ(FlickCalibration::axisDegrees(5, 5, FlickDirection::center), 0);
    EXPECT_DOUBLE_EQ(FlickCalibration::axisDegrees(10, 10, FlickDirection::right), 45);
    EXPECT_DOUBLE_EQ(FlickCalibration::axisDegrees(-10, 10, FlickDirection::left), 45);
    EXPECT_DOUBLE_EQ(FlickCalibration::axisDegrees(-10, -10, FlickDirection::left), -45);
    EXPECT_DOUBLE_EQ(FlickCalibration::axisDegrees(10, -10, FlickDirection::up), 45);
    EXPECT_DOUBLE_EQ(FlickCalibration::axisDegrees(-10, 10, FlickDirection::down), -45);
}

TEST(FlickCalibration, BordersLieBetweenTheMeanAnglesNearTheStandard)
{
    const QString key = u"kana/縦/center/1/2"_s;
    const QString layout = u"kana/縦/center/all"_s;
    expectBorders(FlickCalibration().boundaries(key, layout), FlickBoundaries::standard());

    struct Case {
        const char* name;
        FlickCalibration calibration;
        FlickBoundaries expected;
    };
    const Case cases[] = {
        {"up 280, right 10",
            withVectors(
                {{u"kana/縦/center/1/2/up", at(280)}, {u"kana/縦/center/1/2/right", at(10)}}),
            borders(325, 50, 135, 230)},
        {"up 250, right 300",
            withVectors(
                {{u"kana/縦/center/1/2/up", at(250)}, {u"kana/縦/center/1/2/right", at(300)}}),
            borders(295, 25, 135, 215)},
        {"the layout when the key has learned nothing",
            withVectors(
                {{u"kana/縦/center/all/up", at(280)}, {u"kana/縦/center/all/right", at(10)}}),
            borders(325, 50, 135, 230)},
        // One immature sample of the key's own still chooses the key, whose angles are then
        // the standard ones.
        {"the key once it has any sample",
            withVectors(
                {{u"kana/縦/center/1/2/left", {-10, 0, 1}}, {u"kana/縦/center/all/up", at(280)}}),
            FlickBoundaries::standard()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectBorders(c.calibration.boundaries(key, layout), c.expected);
        expectBorders(FlickCalibration::boundaries(key, layout, c.calibration), c.expected);
    }
}

TEST(FlickCalibration, ReadsOnlyWholeValidDocumentsOfKanaKeys)
{
    struct Case {
        const char* name;
        const char* json;
        FlickCalibration expected;
    };
    const Case cases[] = {
        {"version 2",
            R"({"version":2,"keys":{"p0/kana/縦/center/1/2/up":{"vx":-1.5,"vy":-40,"count":6}}})",
            withVectors({{u"p0/kana/縦/center/1/2/up", {-1.5, -40, 6}}})},
        {"version 1 moves to profile 0",
            R"({"version":1,"keys":{"kana/縦/center/1/2/up":{"vx":1,"vy":2,"count":3},"abc/縦/center/0/0/up":{"vx":1,"vy":2,"count":3}}})",
            withVectors({{u"p0/kana/縦/center/1/2/up", {1, 2, 3}}})},
        {"version 3", R"({"version":3,"keys":{}})", {}},
        {"count 1001", R"({"version":2,"keys":{"kana/a":{"vx":1,"vy":2,"count":1001}}})", {}},
        {"beyond 120", R"({"version":2,"keys":{"kana/a":{"vx":1,"vy":-121,"count":1}}})", {}},
        {"vy missing", R"({"version":2,"keys":{"kana/a":{"vx":1,"count":1}}})", {}},
        {"count as text", R"({"version":2,"keys":{"kana/a":{"vx":1,"vy":1,"count":"1"}}})", {}},
        {"not JSON", "{", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlickCalibration::decode(QByteArray(c.json)), c.expected) << c.name;
    EXPECT_EQ(FlickCalibration::decode(std::nullopt), FlickCalibration());

    const FlickCalibration stored = withVectors({{u"p1/kana/横/left/all/down", {0.5, 120, 1000}}});
    EXPECT_EQ(QJsonDocument::fromJson(stored.encode()).object().value(u"version"), QJsonValue(2));
    EXPECT_EQ(FlickCalibration::decode(stored.encode()), stored);
    EXPECT_THROW(withVectors({{u"kana/a", {infinity, 0, 1}}}).encode(), EncodingError);
}

TEST(FlickLiftTrim, DisplacementWithoutTheLastMoments)
{
    const QList<FlickSample> samples{{0, 0, 0}, {0.05, 10, 0}, {0.10, 30, 5}, {0.12, 32, 9}};
    EXPECT_EQ(FlickLiftTrim::displacement(samples, 0.12, 0.03), QPointF(10, 0));
    EXPECT_EQ(FlickLiftTrim::displacement(samples, 0.12, 0), QPointF(32, 9));
    EXPECT_EQ(FlickLiftTrim::displacement(samples, 0.12, 0.2), QPointF(0, 0));
    EXPECT_EQ(FlickLiftTrim::displacement(samples, 0.12, 0.015), QPointF(30, 5));
    EXPECT_EQ(FlickLiftTrim::displacement({}, 1, 0), QPointF(0, 0));
    EXPECT_EQ(FlickLiftTrim::displacement({{5, 3, 4}}, 5, 0.01), QPointF(0, 0));
}
