// test-labels: phone
#include "Phone/Calibration/TapCalibration.h"
#include "Phone/Calibration/PostureProfiles.h"

#include "Foundation/EncodingError.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;
using namespace Qt::StringLiterals;
using KeyboardLayout::KeySpec;
using KeyboardLayout::Layer;
using Align = KeyboardSettings::Align;
using Offset = TapCalibration::Offset;
using Learn = TapCalibration::Learn;
using NextEvent = TapCalibration::NextEvent;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

const QString center12 = u"kana/縦/center/1/2"_s;

TapCalibration withEntries(std::initializer_list<std::pair<const char16_t*, Offset>> entries)
{
    TapCalibration calibration;
    for (const auto& [key, offset] : entries)
        calibration.keys.insert(QString::fromUtf16(key), offset);
    return calibration;
}

// Two 10×10 keys side by side: "a" at x 0...10, "b" at x 10...20.
QList<TapCalibration::KeyFrame> twoKeys()
{
    return {{u"a"_s, QRectF(0, 0, 10, 10)}, {u"b"_s, QRectF(10, 0, 10, 10)}};
}

TapCalibration::PendingTap pendingAt(const QString& key, double time)
{
    return {key, QPointF(13, 21), time, QPointF(10, 20), 0.1, 0.2};
}

} // namespace

namespace vocapel {

void PrintTo(const TapCalibration::Learn& learn, std::ostream* os)
{
    *os << int(learn.kind) << " (" << learn.sample.x() << ", " << learn.sample.y() << ") "
        << learn.to.toStdString() << " x" << learn.weight;
}

} // namespace vocapel

TEST(TapCalibrationKeys, PathsAndProfilePrefixes)
{
    EXPECT_EQ(TapCalibration::key(Layer::kana, false, Align::center, 1, 2), center12);
    EXPECT_EQ(TapCalibration::key(Layer::abcFlick, true, Align::right, -1, 10),
        u"abcFlick/横/right/-1/10"_s);

    struct Case {
        const char16_t* path;
        const char16_t* stripped;
        bool kana;
    };
    const Case cases[] = {
        {u"p3/kana/縦/center/1/1", u"kana/縦/center/1/1", true},
        {u"p0/kana", u"kana", true},
        {u"p+2/kana/x", u"kana/x", true},
        {u"px/kana/縦/center/1/2", u"px/kana/縦/center/1/2", false},
        {u"p/kana", u"p/kana", false},
        {u"p-1/kana/x", u"p-1/kana/x", false},
        {u"p99999999999999999999/kana/x", u"p99999999999999999999/kana/x", false},
        {u"kana", u"kana", true},
        {u"kana/縦", u"kana/縦", true},
        {u"p1/p2/kana/x", u"p2/kana/x", false},
        {u"p1/kanaRomaji/縦/center/0/0", u"kanaRomaji/縦/center/0/0", false},
        {u"p1/abc/横/left/0/0", u"abc/横/left/0/0", false},
        {u"", u"", false},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf16(c.path);
        EXPECT_EQ(PostureProfiles::stripProfile(path), QString::fromUtf16(c.stripped))
            << path.toStdString();
        EXPECT_EQ(PostureProfiles::isKanaContext(path), c.kana) << path.toStdString();
    }
    EXPECT_EQ(PostureProfiles::prefixed(center12, 0), u"p0/"_s + center12);
    EXPECT_EQ(PostureProfiles::prefixed(u"p3/"_s + center12, 2), u"p2/"_s + center12);
}

TEST(TapCalibrationKeys, OnlyCharacterKeysOfTheKanaLayerTakePart)
{
    struct Case {
        KeySpec key;
        Layer layer;
        bool takesPart;
    };
    const Case cases[] = {
        {KeySpec::kana(u"あ"_s), Layer::kana, true},
        {KeySpec::alpha(u"ABC"_s), Layer::kana, true},
        {KeySpec::character(u"ー"_s), Layer::kana, true},
        {KeySpec::of(KeySpec::Kind::modifier), Layer::kana, true},
        {KeySpec::of(KeySpec::Kind::deleteKey), Layer::kana, false},
        {KeySpec::of(KeySpec::Kind::space), Layer::kana, false},
        {KeySpec::custom(0), Layer::kana, false},
        {KeySpec::kana(u"あ"_s), Layer::kanaRomaji, false},
        {KeySpec::character(u"a"_s), Layer::abc, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TapCalibration::isCharacter(c.key, c.layer), c.takesPart)
            << int(c.key.kind) << ' ' << toString(c.layer).toStdString();
    }
}

TEST(TapCalibrationRecord, AveragesFirstThenMovesAtTheLowestRate)
{
    TapCalibration calibration;
    calibration.record(u"k"_s, QPointF(5, -3), 1);
    EXPECT_EQ(calibration.keys.value(u"k"_s), (Offset{5, -3, 1}));
    calibration.record(u"k"_s, QPointF(9, 1), 1);
    EXPECT_EQ(calibration.keys.value(u"k"_s), (Offset{7, -1, 2}));

    calibration.record(u"far"_s, QPointF(100, -100), 1);
    EXPECT_EQ(calibration.keys.value(u"far"_s), (Offset{24, -24, 1}));

    // From the seventh sample on, each weighs 0.15.
    TapCalibration steady;
    for (int i = 0; i < 6; ++i)
        steady.record(u"k"_s, QPointF(0, 0), 1);
    steady.record(u"k"_s, QPointF(10, 0), 1);
    EXPECT_DOUBLE_EQ(steady.keys.value(u"k"_s).dx, 1.5);

    TapCalibration many;
    for (int i = 0; i < 1000; ++i)
        many.record(u"k"_s, QPointF(0, 0), 1);
    many.record(u"k"_s, QPointF(10, 0), 1);
    EXPECT_EQ(many.keys.value(u"k"_s).count, 1000);
    EXPECT_DOUBLE_EQ(many.keys.value(u"k"_s).dx, 1.5);
}

TEST(TapCalibrationRecord, WeightRepeatsTheSampleAndBadInputChangesNothing)
{
    TapCalibration twice;
    twice.record(u"k"_s, QPointF(2, 2), 1);
    twice.record(u"k"_s, QPointF(8, -4), 1);
    twice.record(u"k"_s, QPointF(8, -4), 1);
    TapCalibration weighted;
    weighted.record(u"k"_s, QPointF(2, 2), 1);
    weighted.record(u"k"_s, QPointF(8, -4), 2);
    EXPECT_EQ(weighted, twice);

    // A huge weight settles on the sample, without taking a step per unit of weight.
    TapCalibration settled = weighted;
    settled.record(u"k"_s, QPointF(3, 4), std::numeric_limits<int>::max());
    EXPECT_EQ(settled.keys.value(u"k"_s).count, 1000);
    EXPECT_NEAR(settled.keys.value(u"k"_s).dx, 3, 1e-9);
    EXPECT_NEAR(settled.keys.value(u"k"_s).dy, 4, 1e-9);

    const TapCalibration before = twice;
    const std::pair<QPointF, int> ignored[] = {{QPointF(1, 1), 0}, {QPointF(1, 1), -1},
        {QPointF(notANumber, 1), 1}, {QPointF(1, infinity), 1}, {QPointF(-infinity, 0), 2}};
    for (const auto& [sample, weight] : ignored) {
        twice.record(u"k"_s, sample, weight);
        twice.record(u"new"_s, sample, weight);
    }
    EXPECT_EQ(twice, before);
}

TEST(TapCalibrationRecord, OffsetsAndForgetting)
{
    TapCalibration calibration = withEntries(
        {{u"p0/kana/a", {30, -30, 5}}, {u"p0/kana/b", {1, 2, 3}}, {u"p1/kana/a", {4, 5, 6}}});
    EXPECT_EQ(calibration.offset(u"p0/kana/b"_s), QPointF(1, 2));
    EXPECT_EQ(calibration.offset(u"missing"_s), QPointF(0, 0));
    EXPECT_EQ(calibration.offset(u"p0/kana/a"_s, 24), QPointF(24, -24));
    EXPECT_EQ(calibration.offset(u"p0/kana/b"_s, 1.5), QPointF(1, 1.5));

    calibration.removeKeys(u"p0/"_s);
    EXPECT_EQ(calibration, withEntries({{u"p1/kana/a", {4, 5, 6}}}));
}

TEST(TapCalibrationResolve, ShiftedHalfOpenFramesAndTheNearestCentre)
{
    struct Case {
        const char* name;
        QPointF point;
        TapCalibration offsets;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"plain hit", QPointF(5, 5), {}, u"a"_s},
        {"left edge of b", QPointF(10, 5), {}, u"b"_s},
        {"right edge of b is outside", QPointF(20, 5), {}, std::nullopt},
        {"bottom edge is outside", QPointF(5, 10), {}, std::nullopt},
        {"b shifted left covers the point", QPointF(9.5, 5), withEntries({{u"b", {-2, 0, 5}}}),
            u"b"_s},
        {"shifted left edge hits", QPointF(8, 5),
            withEntries({{u"b", {-2, 0, 5}}, {u"a", {-30, 0, 5}}}), u"b"_s},
        {"offset clamped to the limit", QPointF(35, 5), withEntries({{u"b", {30, 0, 5}}}), u"b"_s},
        {"not shifted beyond the limit", QPointF(45, 5), withEntries({{u"b", {30, 0, 5}}}),
            std::nullopt},
        {"nearer centre wins", QPointF(9, 5), withEntries({{u"b", {-4, 0, 5}}}), u"b"_s},
        // a's centre (5, 5) and b's shifted centre (11, 5) are both 3 away from (8, 5).
        {"equal distances: the earlier key", QPointF(8, 5), withEntries({{u"b", {-4, 0, 5}}}),
            u"a"_s},
        {"negative count is not shifted", QPointF(9, 5), withEntries({{u"b", {-4, 0, -1}}}),
            u"a"_s},
        {"missing everywhere", QPointF(-1, 5), {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TapCalibration::resolve(c.point, twoKeys(), c.offsets, 24), c.expected) << c.name;

    // A NaN offset counts as the limit.
    const TapCalibration broken = withEntries({{u"a", {notANumber, 0, 5}}});
    EXPECT_EQ(TapCalibration::resolve(QPointF(5, 5), twoKeys(), broken, 24), std::nullopt);
    EXPECT_EQ(TapCalibration::resolve(QPointF(30, 5), twoKeys(), broken, 24), u"a"_s);
}

TEST(TapCalibrationResolve, FallbackOnlyForMissingOrImmatureEntries)
{
    const TapCalibration offsets = withEntries({{u"a", {3, 0, 2}}, {u"b", {-3, 0, 9}}});
    QStringList asked;
    const TapCalibration::Fallback fallback = [&asked](const QString& key) {
        asked.append(key);
        return QPointF(-10, 0);
    };
    const QList<TapCalibration::KeyFrame> keys
        = twoKeys() + QList<TapCalibration::KeyFrame>{{u"c"_s, QRectF(20, 0, 10, 10)}};

    // minCount 0: a (count 2) and b use their own offsets, c none; no fallback.
    EXPECT_EQ(TapCalibration::resolve(QPointF(2, 5), keys, offsets, 24, 0, fallback), std::nullopt);
    EXPECT_EQ(TapCalibration::resolve(QPointF(4, 5), keys, offsets, 24, 0, fallback), u"a"_s);
    EXPECT_TRUE(asked.isEmpty());

    // minCount 3: a (count 2) and c (no entry) are shifted by the fallback, b is not.
    EXPECT_EQ(TapCalibration::resolve(QPointF(17.5, 5), keys, offsets, 24, 3, fallback), u"c"_s);
    EXPECT_EQ(asked, (QStringList{u"a"_s, u"c"_s}));
    EXPECT_EQ(TapCalibration::resolve(QPointF(-8, 5), keys, offsets, 24, 3, fallback), u"a"_s);
}

TEST(TapCalibrationLearn, VerdictsFromWhatFollowedTheTap)
{
    const QString diagonal = u"kana/縦/center/2/3"_s;
    const QPointF miss(13 - 30, 21 - 40);
    struct Case {
        const char* name;
        TapCalibration::PendingTap pending;
        NextEvent next;
        double now;
        Learn expected;
    };
    const Case cases[] = {
        {"typing on", pendingAt(center12, 100), NextEvent::other(), 100.2,
            Learn::keep(QPointF(3, 1))},
        {"deleted within a second", pendingAt(center12, 100), NextEvent::deletion(), 101.0,
            Learn::drop()},
        {"deleted later", pendingAt(center12, 100), NextEvent::deletion(), 101.5,
            Learn::keep(QPointF(3, 1))},
        {"corrected to the diagonal neighbour", pendingAt(center12, 100),
            NextEvent::correction(diagonal, QPointF(30, 40), 100.5), 102.5,
            Learn::correct(diagonal, miss, 2)},
        {"corrected too late", pendingAt(center12, 100),
            NextEvent::correction(diagonal, QPointF(30, 40), 100.5), 103.0, Learn::drop()},
        {"deleted too late", pendingAt(center12, 100),
            NextEvent::correction(diagonal, QPointF(30, 40), 101.5), 102, Learn::drop()},
        {"deleted before the tap", pendingAt(center12, 100),
            NextEvent::correction(diagonal, QPointF(30, 40), 99.5), 100, Learn::drop()},
        {"clock went back", pendingAt(center12, 100),
            NextEvent::correction(diagonal, QPointF(30, 40), 100.5), 100.4, Learn::drop()},
        {"same key", pendingAt(center12, 100),
            NextEvent::correction(center12, QPointF(30, 40), 100.5), 101, Learn::drop()},
        {"two columns away", pendingAt(center12, 100),
            NextEvent::correction(u"kana/縦/center/1/4"_s, QPointF(30, 40), 100.5), 101,
            Learn::drop()},
        {"other alignment", pendingAt(center12, 100),
            NextEvent::correction(u"kana/縦/left/1/3"_s, QPointF(30, 40), 100.5), 101,
            Learn::drop()},
        {"other orientation", pendingAt(center12, 100),
            NextEvent::correction(u"kana/横/center/1/3"_s, QPointF(30, 40), 100.5), 101,
            Learn::drop()},
        {"prefixed path", pendingAt(u"p0/"_s + center12, 100),
            NextEvent::correction(u"p0/kana/縦/center/1/3"_s, QPointF(30, 40), 100.5), 101,
            Learn::drop()},
        {"row not a number", pendingAt(center12, 100),
            NextEvent::correction(u"kana/縦/center/x/3"_s, QPointF(30, 40), 100.5), 101,
            Learn::drop()},
        {"huge rows", pendingAt(u"kana/縦/center/9223372036854775807/2"_s, 100),
            NextEvent::correction(u"kana/縦/center/-1/2"_s, QPointF(30, 40), 100.5), 101,
            Learn::drop()},
        {"empty pieces are left out", pendingAt(center12, 100),
            NextEvent::correction(u"kana//縦/center/1/1/"_s, QPointF(30, 40), 100.5), 101,
            Learn::correct(u"kana//縦/center/1/1/"_s, miss, 2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TapCalibration::shouldLearn(c.pending, c.next, c.now), c.expected) << c.name;
}

TEST(TapCalibrationDocument, ReadsOnlyWholeValidDocumentsOfKanaKeys)
{
    struct Case {
        const char* name;
        const char* json;
        TapCalibration expected;
    };
    const Case cases[] = {
        {"version 2",
            R"({"version":2,"keys":{"p0/kana/縦/center/1/2":{"dx":1.5,"dy":-2,"count":3,"x":1}},"extra":1})",
            withEntries({{u"p0/kana/縦/center/1/2", {1.5, -2, 3}}})},
        {"version 1 moves to profile 0",
            R"({"version":1,"keys":{"kana/縦/center/1/2":{"dx":1,"dy":2,"count":1000}}})",
            withEntries({{u"p0/kana/縦/center/1/2", {1, 2, 1000}}})},
        {"other layers dropped",
            R"({"version":2,"keys":{"p1/abc/横/left/0/0":{"dx":1,"dy":2,"count":1},"p1/kana/横/left/0/0":{"dx":24,"dy":-24,"count":0}}})",
            withEntries({{u"p1/kana/横/left/0/0", {24, -24, 0}}})},
        {"version 3", R"({"version":3,"keys":{"p0/kana/a":{"dx":1,"dy":2,"count":1}}})", {}},
        {"version 2.5", R"({"version":2.5,"keys":{}})", {}},
        {"version as text", R"({"version":"2","keys":{}})", {}},
        {"count 1001",
            R"({"version":2,"keys":{"p0/kana/a":{"dx":1,"dy":2,"count":1001},"p0/kana/b":{"dx":1,"dy":2,"count":1}}})",
            {}},
        {"count negative", R"({"version":2,"keys":{"p0/kana/a":{"dx":1,"dy":2,"count":-1}}})", {}},
        {"count fractional", R"({"version":2,"keys":{"p0/kana/a":{"dx":1,"dy":2,"count":1.5}}})",
            {}},
        {"offset beyond 24", R"({"version":2,"keys":{"p0/kana/a":{"dx":24.01,"dy":2,"count":1}}})",
            {}},
        {"dy missing", R"({"version":2,"keys":{"p0/kana/a":{"dx":1,"count":1}}})", {}},
        {"dx as text", R"({"version":2,"keys":{"p0/kana/a":{"dx":"1","dy":2,"count":1}}})", {}},
        {"entry not an object", R"({"version":2,"keys":{"p0/kana/a":[1,2,3]}})", {}},
        {"keys missing", R"({"version":2})", {}},
        {"keys a list", R"({"version":2,"keys":[]})", {}},
        {"not an object", R"([1])", {}},
        {"not JSON", R"({"version":2,)", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TapCalibration::decode(QByteArray(c.json)), c.expected) << c.name;
    EXPECT_EQ(TapCalibration::decode(std::nullopt), TapCalibration());
}

TEST(TapCalibrationDocument, WritesVersionTwoAndReadsItBack)
{
    const TapCalibration calibration = withEntries(
        {{u"p0/kana/縦/center/1/2", {1.25, -3, 7}}, {u"p2/kana/横/right/0/0", {-24, 24, 1000}}});
    const QByteArray text = calibration.encode();
    EXPECT_EQ(QJsonDocument::fromJson(text).object().value(u"version"), QJsonValue(2));
    EXPECT_EQ(TapCalibration::decode(text), calibration);
    EXPECT_THROW(withEntries({{u"p0/kana/a", {notANumber, 0, 1}}}).encode(), EncodingError);
}
