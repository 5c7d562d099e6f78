#include "Audio/InputDevices.h"

#include "Storage/AppLogger.h"
#include "support/Mocks.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vocapel {
namespace {

using ::testing::NiceMock;
using ::testing::Return;
using ::testing::Throw;

// The object alone, with a scripted listing and a log in a folder of its own.
class InputDevicesAlone : public ::testing::Test {
protected:
    QString log() const
    {
        QFile file(dir.filePath(QStringLiteral("vocapel.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::shared_ptr<NiceMock<test::MockInputDeviceListing>> listing
        = std::make_shared<NiceMock<test::MockInputDeviceListing>>();
    InputDevices devices{listing, std::make_shared<AppLogger>(dir.path())};
    const AudioInputDevice usb{7, QStringLiteral("usb"), QStringLiteral("USB マイク")};
    const AudioInputDevice internal{1, QStringLiteral("internal"), QStringLiteral("内蔵")};
};

TEST_F(InputDevicesAlone, TheConfiguredDeviceIsUsedOnlyWhileItIsListed)
{
    EXPECT_CALL(*listing, inputDevices())
        .WillOnce(Return(QList<AudioInputDevice>{internal, usb}))
        .WillOnce(Return(QList<AudioInputDevice>{internal}));
    QSignalSpy published(&devices, &InputDevices::inputDevicesChanged);

    EXPECT_EQ(devices.effectiveUID(QStringLiteral("usb")), QStringLiteral("usb"));
    EXPECT_EQ(devices.effectiveUID(QStringLiteral("usb")), QString());

    EXPECT_EQ(published.size(), 2);
    EXPECT_EQ(devices.inputDevices(), QList<AudioInputDevice>{internal});
    // The unplugged device keeps its name for the settings page.
    EXPECT_EQ(devices.knownInputDeviceNames().value(QStringLiteral("usb")), usb.name);
    EXPECT_TRUE(log().contains(
        QStringLiteral("configured input device unavailable; using system default")));
}

TEST_F(InputDevicesAlone, AFailedListingFallsBackToTheSystemDefaultAndKeepsTheList)
{
    EXPECT_CALL(*listing, inputDevices())
        .WillOnce(Return(QList<AudioInputDevice>{usb}))
        .WillOnce(Throw(std::runtime_error("gone")));
    devices.refresh();

    EXPECT_EQ(devices.effectiveUID(QStringLiteral("usb")), QString());

    EXPECT_EQ(devices.inputDevices(), QList<AudioInputDevice>{usb});
    EXPECT_TRUE(
        log().contains(QStringLiteral("input device lookup FAILED; using system default: ")));
}

} // namespace
} // namespace vocapel
