// test-labels: audio
#include "Audio/OutputMuter.h"
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioOperationError.h"
#include "platform/pulse/PulseDefaultSinkMute.h"

#include "support/ExternalTool.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

QString pactlSinkMute(const QString& sink)
{
    const ToolRun run = runTool(QStringLiteral("pactl"), {QStringLiteral("get-sink-mute"), sink});
    return QString::fromUtf8(run.standardOutput).trimmed();
}

class OutputMute : public ::testing::Test {
protected:
    void TearDown() override
    {
        runTool(QStringLiteral("pactl"),
            {QStringLiteral("set-sink-mute"), QStringLiteral("speakers"), QStringLiteral("0")});
    }
};

} // namespace

TEST_F(OutputMute, SetsAndReadsTheDefaultSinksMute)
{
    PulseOutputMuteBackend backend;
    OutputMuter muter(backend);
    for (const bool muted : {true, false, true, false}) {
        SCOPED_TRACE(muted);
        muter.setDefaultOutputMuted(muted);
        EXPECT_EQ(pactlSinkMute(QStringLiteral("speakers")),
            muted ? QStringLiteral("Mute: yes") : QStringLiteral("Mute: no"));
        EXPECT_EQ(pactlSinkMute(QStringLiteral("vsink")), QStringLiteral("Mute: no"));
        EXPECT_EQ(muter.isDefaultOutputMuted(), muted);
    }
}

TEST_F(OutputMute, ReadsAChangeMadeByAnotherProgram)
{
    PulseOutputMuteBackend backend;
    OutputMuter muter(backend);
    runTool(QStringLiteral("pactl"),
        {QStringLiteral("set-sink-mute"), QStringLiteral("speakers"), QStringLiteral("1")});
    EXPECT_TRUE(muter.isDefaultOutputMuted());
}

TEST_F(OutputMute, UnreachableOrSilentServerFailsWithinTheTimeOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A socket that accepts connections and never answers, like a hung daemon.
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(dir.filePath(QStringLiteral("silent"))));

    struct Case {
        const char* label;
        QString server;
    };
    const Case cases[] = {
        {"no server", QStringLiteral("unix:") + dir.filePath(QStringLiteral("missing"))},
        {"silent server", QStringLiteral("unix:") + silent.fullServerName()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PulseOutputMuteBackend backend(c.server);
        OutputMuter muter(backend);
        QElapsedTimer timer;
        timer.start();
        try {
            muter.setDefaultOutputMuted(true);
            ADD_FAILURE() << "setting the mute succeeded";
        } catch (const AudioOperationError& error) {
            EXPECT_EQ(error.operation(), QStringLiteral("デフォルト出力デバイスの取得"));
            EXPECT_NE(error.status(), 0);
        }
        try {
            muter.isDefaultOutputMuted();
            ADD_FAILURE() << "reading the mute succeeded";
        } catch (const AudioOperationError& error) {
            EXPECT_EQ(error.operation(), QStringLiteral("デフォルト出力デバイスの取得"));
        }
        EXPECT_LT(timer.elapsed(), 2 * OutputMuteBackend::timeout.count() + 2000);
    }
    EXPECT_EQ(pactlSinkMute(QStringLiteral("speakers")), QStringLiteral("Mute: no"));
}

TEST(InputDevices, ListsTheVirtualMicrophoneAndNoMonitor)
{
    AudioDeviceManager manager;
    const QList<AudioInputDevice> devices = manager.inputDevices();
    const auto vmic = std::find_if(
        devices.begin(), devices.end(), [](const AudioInputDevice& d) { return d.uid == "vmic"; });
    ASSERT_NE(vmic, devices.end());
    EXPECT_FALSE(vmic->name.isEmpty());
    EXPECT_EQ(vmic->deviceID, AudioDeviceManager::deviceIDForUID(QStringLiteral("vmic")));
    for (const AudioInputDevice& device : devices) {
        SCOPED_TRACE(device.uid.toStdString());
        EXPECT_FALSE(device.uid.endsWith(QStringLiteral(".monitor")));
    }
    EXPECT_EQ(AudioDeviceManager::attachedInput(vmic->deviceID).id(), QByteArray("vmic"));
}

TEST(InputDevices, DefaultInputIsTheServersDefaultSource)
{
    AudioDeviceManager manager;
    EXPECT_EQ(
        manager.defaultInputDeviceID(), AudioDeviceManager::deviceIDForUID(QStringLiteral("vmic")));
}
