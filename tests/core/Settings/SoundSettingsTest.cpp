#include "Settings/SoundSettings.h"
#include "Settings/SoundCatalog.h"
#include "Settings/SoundVolumes.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object().value(u"v");
}

} // namespace

TEST(SoundEvent, KeepsItsOrderTextsAndDefaults)
{
    struct Case {
        SoundEvent event;
        const char* raw;
        const char16_t* title;
        const char* defaultName;
    };
    const Case cases[] = {
        {SoundEvent::recordStart, "record_start", u"録音開始", ""},
        {SoundEvent::recordStop, "record_stop", u"録音終了", ""},
        {SoundEvent::done, "done", u"文字起こし完了", ""},
        {SoundEvent::screenshot, "screenshot", u"スクリーンショット", "shutter"},
        {SoundEvent::error, "error", u"エラー", "buzz2"},
    };
    QList<SoundEvent> order;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        order.append(c.event);
        EXPECT_EQ(toString(c.event), QString::fromLatin1(c.raw));
        EXPECT_EQ(fromString<SoundEvent>(QString::fromLatin1(c.raw)), c.event);
        EXPECT_EQ(title(c.event), QString::fromUtf16(c.title));
        EXPECT_EQ(defaultName(c.event), QString::fromLatin1(c.defaultName));
    }
    EXPECT_EQ(allCases<SoundEvent>(), order);
    EXPECT_EQ(fromString<SoundEvent>(u"Done"), std::nullopt);
    EXPECT_EQ(fromString<SoundEvent>(u"recordStart"), std::nullopt);
}

TEST(SoundCatalog, ResolvesExactIdsOnly)
{
    ASSERT_EQ(SoundCatalog::bundledSounds().size(), 12);
    EXPECT_EQ(SoundCatalog::bundledSounds().front().id, "marimba_up");
    EXPECT_EQ(SoundCatalog::bundledSounds().back().id, "piano");

    const auto key = SoundCatalog::resolve(u"key");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->title, QString::fromUtf16(u"キー打鍵"));
    EXPECT_EQ(key->file(), "key.wav");
    for (const char16_t* unknown : {u"", u"Piano", u"piano.wav", u" piano", u"buzz3"}) {
        SCOPED_TRACE(QString::fromUtf16(unknown).toStdString());
        EXPECT_FALSE(SoundCatalog::resolve(QStringView(unknown)));
    }
}

TEST(SoundSettings, AssigningKeepsOffAndBuiltInIdsAndReplacesOthersByTheDefault)
{
    struct Case {
        SoundEvent event;
        const char* assigned;
        const char* stored;
    };
    const Case cases[] = {
        {SoundEvent::screenshot, "", ""},
        {SoundEvent::screenshot, "piano", "piano"},
        {SoundEvent::done, "nope", ""},
        {SoundEvent::error, "nope", "buzz2"},
        {SoundEvent::error, "Piano", "buzz2"},
        {SoundEvent::recordStart, "pop", "pop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.assigned) + " -> " + c.stored);
        SoundSettings settings;
        settings.set(c.event, QString::fromLatin1(c.assigned));
        EXPECT_EQ(settings.get(c.event), QString::fromLatin1(c.stored));
    }
}

TEST(SoundSettings, ComparesEffectiveSounds)
{
    SoundSettings explicitDefault;
    explicitDefault.set(SoundEvent::screenshot, "shutter");
    EXPECT_EQ(explicitDefault, SoundSettings());

    SoundSettings off;
    off.set(SoundEvent::screenshot, "");
    EXPECT_NE(off, SoundSettings());
    EXPECT_EQ(off[SoundEvent::screenshot], "");
}

TEST(SoundSettings, ReadsTolerantlyAndWritesAllFiveEvents)
{
    const auto read = SoundSettings::fromJson(
        json(R"({"v": {"done": "piano", "error": 7, "record_stop": "Piano",
                       "screenshot": null, "extra": "pop"}})"));
    ASSERT_TRUE(read);
    const QJsonObject expected{{"record_start", ""}, {"record_stop", ""}, {"done", "piano"},
        {"screenshot", "shutter"}, {"error", "buzz2"}};
    EXPECT_EQ(read->toJson(), expected);
    EXPECT_EQ(SoundSettings().toJson().size(), 5);
    EXPECT_EQ(SoundSettings().toJson().value(u"screenshot"), "shutter");

    for (const char* notObject : {R"({"v": []})", R"({"v": "pop"})", R"({"v": null})"}) {
        SCOPED_TRACE(notObject);
        EXPECT_FALSE(SoundSettings::fromJson(json(notObject)));
    }
}

TEST(SoundVolumes, NormalizesToHundredthsWithinRange)
{
    struct Case {
        double value;
        double normalized;
    };
    const Case cases[] = {
        {-0.5, 0.0},
        {1.7, 1.0},
        {0.456, 0.46},
        {0.125, 0.13},
        {0.004, 0.0},
        {0.005, 0.01},
        {1.0, 1.0},
        {0.0, 0.0},
        {std::numeric_limits<double>::infinity(), 1.0},
        {-std::numeric_limits<double>::infinity(), 1.0},
        {std::numeric_limits<double>::quiet_NaN(), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SoundVolumes::normalize(c.value), c.normalized);
        SoundVolumes volumes;
        volumes.set(SoundEvent::done, c.value);
        EXPECT_EQ(volumes[SoundEvent::done], c.normalized);
    }
}

TEST(SoundVolumes, ReadsTolerantlyAndComparesEffectiveVolumes)
{
    const auto read = SoundVolumes::fromJson(
        json(R"({"v": {"record_start": "loud", "done": 0.125, "error": 3, "screenshot": true}})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get(SoundEvent::recordStart), 1.0);
    EXPECT_EQ(read->get(SoundEvent::recordStop), 1.0);
    EXPECT_EQ(read->get(SoundEvent::done), 0.13);
    EXPECT_EQ(read->get(SoundEvent::screenshot), 1.0);
    EXPECT_EQ(read->get(SoundEvent::error), 1.0);
    EXPECT_EQ(read->toJson().keys(),
        QStringList({"done", "error", "record_start", "record_stop", "screenshot"}));

    SoundVolumes allOne;
    for (SoundEvent event : allCases<SoundEvent>())
        allOne.set(event, 1.0);
    EXPECT_EQ(allOne, SoundVolumes());
    SoundVolumes quieter;
    quieter.set(SoundEvent::error, 0.5);
    EXPECT_NE(quieter, SoundVolumes());
    EXPECT_FALSE(SoundVolumes::fromJson(json(R"({"v": [1, 2]})")));
}
