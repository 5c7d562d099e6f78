// test-labels: phone
#include "Phone/Calibration/PostureState.h"

#include "Foundation/DecodingError.h"
#include "Foundation/EncodingError.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;
using namespace Qt::StringLiterals;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
const QString kanaContext = u"kana/縦/center"_s;

PostureModel modelOf(int count, double u, double v, double dx, double dy)
{
    PostureModel model;
    for (int i = 0; i < count; ++i)
        model.add(u, v, dx, dy);
    return model;
}

PostureSample sample(const QString& key, double dx = 0)
{
    return PostureSample{key, 0.5, -0.5, dx, 1, false};
}

QList<PostureSample> samplesOf(std::initializer_list<const char*> keys)
{
    QList<PostureSample> samples;
    for (const char* key : keys)
        samples.append(sample(QString::fromUtf8(key)));
    return samples;
}

PostureWindow windowOf(int limit, std::initializer_list<const char*> keys)
{
    PostureWindow window(limit);
    for (const PostureSample& s : samplesOf(keys))
        window.append(s);
    return window;
}

QJsonObject sampleJson(double u = 0)
{
    return {
        {u"key"_s, u"kana/縦/center/1/1"_s}, {u"u"_s, u}, {u"v"_s, 0}, {u"dx"_s, 1}, {u"dy"_s, 2}};
}

QJsonObject windowJson(int samples, qint64 hold = 0)
{
    QJsonArray list;
    for (int i = 0; i < samples; ++i)
        list.append(sampleJson());
    return {{u"hold"_s, hold}, {u"samples"_s, list}};
}

QJsonObject modelJson(double n = 12)
{
    QJsonObject model = modelOf(1, 0, 0, 0, 0).toJson();
    model.insert(u"n"_s, n);
    return model;
}

QJsonObject profileJson(qint64 id, QJsonObject models = {{u"kana/縦/center"_s, modelJson()}})
{
    return {{u"id"_s, id}, {u"lastUsed"_s, 5.5}, {u"models"_s, models}};
}

QJsonObject document(qint64 version, qint64 current, QJsonArray profiles, QJsonObject windows = {})
{
    QJsonObject object{{u"version"_s, version}, {u"current"_s, current}, {u"profiles"_s, profiles}};
    if (!windows.isEmpty())
        object.insert(u"windows"_s, windows);
    return object;
}

} // namespace

TEST(PostureModel, PredictsFromTenSamplesOn)
{
    PostureModel model = modelOf(9, 0, 0, 6, -2);
    EXPECT_FALSE(model.predict(0, 0));
    model.add(0, 0, 6, -2);
    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, -1.0}, {-0.5, 0.25}}) {
        const std::optional<QPointF> predicted = model.predict(u, v);
        ASSERT_TRUE(predicted);
        EXPECT_NEAR(predicted->x(), 6, 1e-12);
        EXPECT_NEAR(predicted->y(), -2, 1e-12);
    }
    EXPECT_EQ(modelOf(10, 0, 0, 40, -40).predict(0, 0), QPointF(24, -24));
}

TEST(PostureModel, FitsAPlaneOverThePosition)
{
    // dx = 2 + 3u − v, dy = −1 + 4v, sampled over a grid; the ridge pulls the slopes a
    // little towards zero, so many samples make it negligible.
    PostureModel model;
    for (int round = 0; round < 20; ++round) {
        for (double u : {-1.0, 0.0, 1.0}) {
            for (double v : {-1.0, 0.0, 1.0})
                model.add(u, v, 2 + 3 * u - v, -1 + 4 * v);
        }
    }
    const PostureModel::Coefficients c = model.coefficients();
    EXPECT_NEAR(c.ax, 2, 0.05);
    EXPECT_NEAR(c.bx, 3, 0.05);
    EXPECT_NEAR(c.cx, -1, 0.05);
    EXPECT_NEAR(c.ay, -1, 0.05);
    EXPECT_NEAR(c.by, 0, 1e-12);
    EXPECT_NEAR(c.cy, 4, 0.05);

    EXPECT_EQ(PostureModel().coefficients(), PostureModel::Coefficients());
    PostureModel huge;
    huge.n = 1e300;
    huge.suu = 1e300;
    huge.svv = 1e300;
    EXPECT_EQ(huge.coefficients(), PostureModel::Coefficients());
}

TEST(PostureModel, HalvesItsSumsAtTheCap)
{
    PostureModel model = modelOf(200, 0.5, -0.5, 4, 2);
    ASSERT_EQ(model.n, 200);
    model.add(0.5, -0.5, 4, 2);
    EXPECT_EQ(model.n, 101);
    EXPECT_DOUBLE_EQ(model.su, 101 * 0.5);
    EXPECT_DOUBLE_EQ(model.sv, 101 * -0.5);
    EXPECT_DOUBLE_EQ(model.suu, 101 * 0.25);
    EXPECT_DOUBLE_EQ(model.suv, 101 * -0.25);
    EXPECT_DOUBLE_EQ(model.sx, 101 * 4.0);
    EXPECT_DOUBLE_EQ(model.svy, 101 * -1.0);

    const PostureModel before = model;
    for (double bad : {infinity, -infinity, std::numeric_limits<double>::quiet_NaN()}) {
        model.add(bad, 0, 0, 0);
        model.add(0, 0, 0, bad);
    }
    EXPECT_EQ(model, before);
}

TEST(PostureProfilesPosition, NormalisesIntoTheUnionOfKeys)
{
    const QRectF keys(10, 100, 200, 50);
    EXPECT_EQ(PostureProfiles::normalized(110, 125, keys), QPointF(0, 0));
    EXPECT_EQ(PostureProfiles::normalized(10, 150, keys), QPointF(-1, 1));
    EXPECT_EQ(PostureProfiles::normalized(60, 112.5, keys), QPointF(-0.5, -0.5));
    EXPECT_EQ(PostureProfiles::normalized(-50, 500, keys), QPointF(-1, 1));
    EXPECT_EQ(PostureProfiles::normalized(60, 112.5, QRectF(10, 100, 0, 50)), QPointF(0, 0));
    EXPECT_EQ(PostureProfiles::normalized(60, 112.5, QRectF(10, 100, 20, -5)), QPointF(0, 0));
}

TEST(PostureStateLearning, AddsIntoTheProfileOfTheGivenId)
{
    PostureState state;
    state.profiles.append(PostureProfile{2, 0, {}});
    state.add(sample(u"k"_s, 3), 2, kanaContext, 50);
    EXPECT_EQ(state.model(2, kanaContext), modelOf(1, 0.5, -0.5, 3, 1));
    EXPECT_EQ(state.profile(2)->lastUsed, 50);
    EXPECT_EQ(state.model(0, kanaContext), PostureModel());
    EXPECT_EQ(state.model(7, kanaContext), PostureModel());
    EXPECT_EQ(state.profile(7), nullptr);

    // An ignored sample still opens the context and marks the profile as used.
    PostureSample bad = sample(u"k"_s);
    bad.dx = infinity;
    state.add(bad, 0, u"kana/横/left"_s, 60);
    EXPECT_TRUE(state.profile(0)->models.contains(u"kana/横/left"_s));
    EXPECT_EQ(state.model(0, u"kana/横/left"_s), PostureModel());
    EXPECT_EQ(state.profile(0)->lastUsed, 60);

    const PostureState before = state;
    state.add(sample(u"k"_s), 3, kanaContext, 70);
    EXPECT_EQ(state, before);
}

TEST(PostureWindow, RingOfTheNewestSamples)
{
    PostureWindow window(3);
    const QList<PostureSample> five = samplesOf({"s1", "s2", "s3", "s4", "s5"});
    QList<std::optional<PostureSample>> pushedOut;
    for (const PostureSample& s : five)
        pushedOut.append(window.append(s));
    EXPECT_EQ(pushedOut,
        (QList<std::optional<PostureSample>>{
            std::nullopt, std::nullopt, std::nullopt, five[0], five[1]}));
    EXPECT_EQ(window.samples(), five.sliced(2));
    EXPECT_TRUE(window.isFull());
    EXPECT_EQ(window.recent(2), five.sliced(3));
    EXPECT_EQ(window.recent(50), five.sliced(2));
    EXPECT_TRUE(window.recent(-1).isEmpty());
    EXPECT_TRUE(window.recent(0).isEmpty());

    // Equal by content in order of arrival, whatever the ring's layout.
    EXPECT_EQ(window, windowOf(3, {"s3", "s4", "s5"}));
    EXPECT_NE(window, windowOf(3, {"s4", "s3", "s5"}));
    EXPECT_NE(window, windowOf(4, {"s3", "s4", "s5"}));

    EXPECT_EQ(PostureWindow(0).limit(), 1);
    EXPECT_EQ(PostureWindow(-4).limit(), 1);

    window.hold = 4;
    window.retainRecent(2);
    QList<PostureSample> kept = five.sliced(3);
    for (PostureSample& s : kept)
        s.learned = true;
    EXPECT_EQ(window.samples(), kept);
    EXPECT_EQ(window.hold, 0);
    EXPECT_FALSE(window.isFull());
    window.append(sample(u"s6"_s));
    EXPECT_EQ(window.samples().last().key, u"s6"_s);

    window.hold = 2;
    window.clear();
    EXPECT_EQ(window, PostureWindow(3));
}

TEST(PostureWindow, StoredWindowsFollowTheirRules)
{
    const PostureWindow read = PostureWindow::fromJson(windowJson(3, 4));
    EXPECT_EQ(read.limit(), 20);
    EXPECT_EQ(read.hold, 4);
    ASSERT_EQ(read.count(), 3);
    EXPECT_FALSE(read.samples().first().learned);

    const auto refusal = [](const QJsonObject& object) -> std::optional<DecodingError::Kind> {
        try {
            PostureWindow::fromJson(object);
        } catch (const DecodingError& error) {
            if (error.kind() == DecodingError::Kind::dataCorrupted) {
                EXPECT_EQ(error.detail(), u"Invalid posture window"_s);
            }
            return error.kind();
        }
        return std::nullopt;
    };
    QJsonObject infiniteSample = windowJson(0);
    infiniteSample.insert(u"samples"_s, QJsonArray{sampleJson(infinity)});
    QJsonObject learnedText = windowJson(0);
    QJsonObject textSample = sampleJson();
    textSample.insert(u"learned"_s, u"yes"_s);
    learnedText.insert(u"samples"_s, QJsonArray{textSample});
    QJsonObject noHold = windowJson(1);
    noHold.remove(u"hold"_s);
    QJsonObject fractionalHold = windowJson(1);
    fractionalHold.insert(u"hold"_s, 1.5);

    using Kind = DecodingError::Kind;
    EXPECT_EQ(refusal(windowJson(20)), std::nullopt);
    EXPECT_EQ(refusal(windowJson(21)), Kind::dataCorrupted);
    EXPECT_EQ(refusal(windowJson(1, -1)), Kind::dataCorrupted);
    EXPECT_EQ(refusal(infiniteSample), Kind::dataCorrupted);
    EXPECT_EQ(refusal(learnedText), Kind::typeMismatch);
    EXPECT_EQ(refusal(noHold), Kind::typeMismatch);
    EXPECT_EQ(refusal(fractionalHold), Kind::typeMismatch);
}

TEST(PostureStateDocument, DamagedDocumentsGiveTheDefaultState)
{
    const PostureState fresh;
    EXPECT_EQ(fresh.current, 0);
    ASSERT_EQ(fresh.profiles.size(), 1);
    EXPECT_EQ(fresh.profiles.first(), PostureProfile());
    EXPECT_TRUE(fresh.windows.isEmpty());

    QJsonObject negativeModel = profileJson(1, {{kanaContext, modelJson(-1)}});
    QJsonObject missingSum = modelJson();
    missingSum.remove(u"svy"_s);
    QJsonObject textTime = profileJson(1);
    textTime.insert(u"lastUsed"_s, u"later"_s);
    struct Case {
        const char* name;
        QJsonObject document;
    };
    const Case cases[] = {
        {"version 3", document(3, 0, {profileJson(0)})},
        {"no version", QJsonObject{{u"current"_s, 0}, {u"profiles"_s, QJsonArray{profileJson(0)}}}},
        {"current missing",
            QJsonObject{{u"version"_s, 2}, {u"profiles"_s, QJsonArray{profileJson(0)}}}},
        {"no profiles", document(2, 0, {})},
        {"five profiles",
            document(2, 0,
                {profileJson(0), profileJson(1), profileJson(2), profileJson(3), profileJson(4)})},
        {"two with id 1", document(2, 1, {profileJson(1), profileJson(1)})},
        {"current not a profile", document(2, 2, {profileJson(0), profileJson(1)})},
        {"id 4", document(2, 4, {profileJson(4)})},
        {"id -1", document(2, -1, {profileJson(-1)})},
        {"negative n", document(2, 1, {negativeModel})},
        {"model without svy", document(2, 0, {profileJson(0, {{kanaContext, missingSum}})})},
        {"lastUsed as text", document(2, 1, {textTime})},
        {"profile not an object", document(2, 0, {profileJson(0), 5})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PostureState::fromJson(c.document), fresh) << c.name;
        EXPECT_EQ(PostureState::decode(QJsonDocument(c.document).toJson()), fresh) << c.name;
    }
    EXPECT_EQ(PostureState::decode(std::nullopt), fresh);
    EXPECT_EQ(PostureState::decode("not json"_ba), fresh);
    EXPECT_EQ(PostureState::decode("[]"_ba), fresh);
}

TEST(PostureStateDocument, WindowsAreLostAsABlockAndOnlyKanaContextsKept)
{
    const QJsonObject models{{kanaContext, modelJson()}, {u"abc/縦/center"_s, modelJson()},
        {u"p1/kana/横/left"_s, modelJson(30)}};
    const QJsonArray profiles{profileJson(3, models), profileJson(1, {})};
    const QJsonObject goodWindows{
        {kanaContext, windowJson(2, 1)}, {u"abc/縦/center"_s, windowJson(1)}};
    QJsonObject badWindows = goodWindows;
    badWindows.insert(u"kana/横/left"_s, windowJson(21));

    const PostureState read = PostureState::fromJson(document(2, 1, profiles, goodWindows));
    EXPECT_EQ(read.current, 1);
    ASSERT_EQ(read.profiles.size(), 2);
    EXPECT_EQ(read.profiles[0].id, 3);
    EXPECT_EQ(read.profiles[0].lastUsed, 5.5);
    EXPECT_EQ(read.profiles[0].models.keys(), (QStringList{kanaContext, u"p1/kana/横/left"_s}));
    EXPECT_EQ(read.profiles[0].models.value(u"p1/kana/横/left"_s).n, 30);
    EXPECT_TRUE(read.profiles[1].models.isEmpty());
    EXPECT_EQ(read.windows.keys(), QStringList{kanaContext});
    EXPECT_EQ(read.windows.value(kanaContext).hold, 1);

    struct Case {
        const char* name;
        QJsonObject document;
    };
    QJsonObject windowsList = document(2, 1, profiles);
    windowsList.insert(u"windows"_s, QJsonArray{});
    const Case withoutWindows[] = {
        {"one window of 21 samples", document(2, 1, profiles, badWindows)},
        {"version 1 ignores windows", document(1, 1, profiles, goodWindows)},
        {"windows missing", document(2, 1, profiles)},
        {"windows a list", windowsList},
    };
    PostureState expected = read;
    expected.windows.clear();
    for (const Case& c : withoutWindows)
        EXPECT_EQ(PostureState::fromJson(c.document), expected) << c.name;
}

TEST(PostureStateDocument, WritesAndReadsBack)
{
    PostureState state;
    state.current = 2;
    state.profiles = {PostureProfile{2, 12.5, {{kanaContext, modelOf(12, 0.5, -1, 3, 4)}}},
        PostureProfile{0, 3, {}}};
    PostureWindow window(5);
    window.hold = 3;
    for (const PostureSample& s : samplesOf({"a", "b", "c", "d", "e", "f"}))
        window.append(s);
    state.windows.insert(kanaContext, window);

    const QByteArray text = state.encode();
    const QJsonObject written = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(written.value(u"version"), QJsonValue(2));
    EXPECT_EQ(written.value(u"windows")[kanaContext][u"samples"].toArray().first()[u"key"],
        QJsonValue(u"b"_s));
    EXPECT_EQ(written.value(u"windows")[kanaContext][u"samples"].toArray().first()[u"learned"],
        QJsonValue(false));

    const PostureState read = PostureState::decode(text);
    EXPECT_EQ(read.profiles, state.profiles);
    EXPECT_EQ(read.current, 2);
    const PostureWindow readWindow = read.windows.value(kanaContext);
    EXPECT_EQ(readWindow.limit(), 20);
    EXPECT_EQ(readWindow.hold, 3);
    EXPECT_EQ(readWindow.samples(), window.samples());

    PostureState broken = state;
    broken.profiles[0].lastUsed = infinity;
    EXPECT_THROW(broken.encode(), EncodingError);
}
