// test-labels: audio
#include "Audio/SystemSoundPlayer.h"
#include "Shell/AppResources.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"

#include <QSoundEffect>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class SystemSoundPlayerTest : public ::testing::Test {
protected:
    SystemSoundPlayerTest()
    {
        player.log = [this](const QString& line) { logged.append(line); };
    }

    // Every event plays `name` at `volume`.
    void configure(const QString& name, double volume)
    {
        SoundSettings sounds;
        SoundVolumes volumes;
        for (SoundEvent event : allCases<SoundEvent>()) {
            sounds.set(event, name);
            volumes.set(event, volume);
        }
        player.settings = [sounds] { return sounds; };
        player.volumes = [volumes] { return volumes; };
    }

    SystemSoundPlayer player;
    QStringList logged;
};

double soxiSeconds(const QString& id)
{
    const std::optional<QString> soxi = findTool(QStringLiteral("soxi"));
    const std::optional<QString> file = AppResources::file(QStringLiteral("sounds/") + id + ".wav");
    if (!soxi || !file)
        return -1;
    return runTool(*soxi, {QStringLiteral("-D"), *file}).standardOutput.trimmed().toDouble();
}

TEST_F(SystemSoundPlayerTest, PlayReturnsTheLengthOfTheSoundThatStarted)
{
    for (const QString id :
        {QStringLiteral("piano"), QStringLiteral("pop"), QStringLiteral("chime3")}) {
        configure(id, 0.5);
        const double expected = soxiSeconds(id);
        ASSERT_GT(expected, 0) << id.toStdString();
        EXPECT_NEAR(player.play(SoundEvent::recordStart), expected, 1e-6) << id.toStdString();
    }
    EXPECT_TRUE(logged.isEmpty());
}

struct SilentCase {
    const char* name;
    const char* sound;
    double volume;
};

class SilentSound : public SystemSoundPlayerTest,
                    public ::testing::WithParamInterface<SilentCase> { };

TEST_P(SilentSound, PlaysNothingAndLogsNothing)
{
    configure(QString::fromUtf8(GetParam().sound), GetParam().volume);
    EXPECT_EQ(player.play(SoundEvent::done), 0);
    player.preview(QString::fromUtf8(GetParam().sound), GetParam().volume);
    EXPECT_EQ(player.previewSound(), nullptr);
    EXPECT_TRUE(logged.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SystemSoundPlayer, SilentSound,
    ::testing::Values(SilentCase{"switchedOff", "", 1.0}, SilentCase{"unknownName", "Glass", 1.0},
        SilentCase{"wrongCase", "Piano", 1.0}, SilentCase{"zeroVolume", "piano", 0.0},
        SilentCase{"negativeVolume", "piano", -0.2}, SilentCase{"belowAHundredth", "piano", 0.004}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemSoundPlayerTest, VolumesAreNormalisedBeforePlaying)
{
    const std::pair<double, float> cases[] = {
        {1.7, 1.0f},
        {std::numeric_limits<double>::quiet_NaN(), 1.0f},
        {std::numeric_limits<double>::infinity(), 1.0f},
        {0.333, 0.33f},
    };
    for (const auto& [volume, expected] : cases) {
        player.preview(QStringLiteral("key"), volume);
        ASSERT_NE(player.previewSound(), nullptr) << volume;
        EXPECT_FLOAT_EQ(player.previewSound()->volume(), expected) << volume;
    }
}

TEST_F(SystemSoundPlayerTest, AMissingFileIsLoggedOncePerFile)
{
    player.soundURL = [](const BundledSound&) { return std::optional<QUrl>(); };
    configure(QStringLiteral("piano"), 1.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(player.play(SoundEvent::recordStop), 0);
    player.preview(QStringLiteral("pop"), 1.0);
    EXPECT_EQ(logged,
        (QStringList{QStringLiteral("sound: bundled file missing \"piano.wav\""),
            QStringLiteral("sound: bundled file missing \"pop.wav\"")}));
}

TEST_F(SystemSoundPlayerTest, ASecondPreviewStopsTheFirstAndPlayIsUnaffected)
{
    configure(QStringLiteral("piano"), 1.0);
    player.preview(QStringLiteral("piano"), 1.0);
    const QPointer<QSoundEffect> first = player.previewSound();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->isPlaying(); }));
    EXPECT_GT(player.play(SoundEvent::recordStart), 0);

    player.preview(QStringLiteral("chime3"), 1.0);

    // Stopped at once, then released.
    EXPECT_TRUE(!first || !first->isPlaying());
    const QPointer<QSoundEffect> second = player.previewSound();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return second && second->isPlaying(); }));
}

TEST_F(SystemSoundPlayerTest, APlayedSoundIsReleasedWhenItEnds)
{
    configure(QStringLiteral("key"), 1.0);
    EXPECT_GT(player.play(SoundEvent::done), 0);
    const QList<QSoundEffect*> playing = player.findChildren<QSoundEffect*>();
    ASSERT_EQ(playing.size(), 1);
    const QPointer<QSoundEffect> sound = playing.first();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sound.isNull(); }, 10000));
}

TEST(SystemSoundPlayerInState, FollowsTheConfigurationAndFallsBackOnceTheStateIsGone)
{
    auto player = std::make_shared<SystemSoundPlayer>();
    AppStateRig rig;
    rig.soundService = player;
    AppConfig config = AppConfig::defaults();
    config.sounds.set(SoundEvent::done, QStringLiteral("jingle"));
    config.soundVolumes.set(SoundEvent::done, 0.4);
    AppState& state = rig.make(config);

    EXPECT_EQ(player->settings().get(SoundEvent::done), QStringLiteral("jingle"));
    EXPECT_DOUBLE_EQ(player->volumes().get(SoundEvent::done), 0.4);
    config.soundVolumes.set(SoundEvent::done, 0.7);
    state.setConfig(config);
    EXPECT_DOUBLE_EQ(player->volumes().get(SoundEvent::done), 0.7);
    player->soundURL = [](const BundledSound&) { return std::optional<QUrl>(); };
    player->play(SoundEvent::done);
    EXPECT_TRUE(
        rig.logLines().contains(QStringLiteral("sound: bundled file missing \"jingle.wav\"")));

    rig.destroy();
    EXPECT_EQ(player->settings(), SoundSettings());
    EXPECT_EQ(player->volumes(), SoundVolumes());
}

} // namespace
