#include "Audio/InputDeviceSelectionLogic.h"
#include "support/Mocks.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::Return;
using ::testing::StrictMock;
using ::testing::Throw;

namespace {

const QList<AudioInputDevice> devices = {
    {11, QStringLiteral("BuiltInMic"), QStringLiteral("Built-in")},
    {22, QStringLiteral("USB-Mic"), QStringLiteral("USB")},
    {33, QStringLiteral("USB-Mic"), QStringLiteral("USB (second)")},
};

} // namespace

TEST(InputDeviceSelectionLogic, EffectiveUIDKeepsOnlyAListedNonEmptyId)
{
    struct Case {
        QString requested;
        QList<AudioInputDevice> list;
        QString expected;
    };
    const Case cases[] = {
        {QString(), devices, QString()},
        {QStringLiteral("USB-Mic"), devices, QStringLiteral("USB-Mic")},
        {QStringLiteral("usb-mic"), devices, QString()},
        {QStringLiteral(" USB-Mic"), devices, QString()},
        {QStringLiteral("Gone"), devices, QString()},
        {QStringLiteral("USB-Mic"), {}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested.toStdString());
        EXPECT_EQ(InputDeviceSelectionLogic::effectiveUID(c.requested, c.list), c.expected);
    }
}

TEST(InputDeviceSelectionLogic, EmptyIdAsksOnlyForTheDefault)
{
    StrictMock<MockInputDeviceListing> listing;
    EXPECT_CALL(listing, defaultInputDeviceID()).WillOnce(Return(7));
    EXPECT_EQ(InputDeviceSelectionLogic::effectiveDeviceID(QString(), listing), 7u);
}

TEST(InputDeviceSelectionLogic, ListedIdGivesTheFirstMatchWithoutAskingForTheDefault)
{
    struct Case {
        QString requested;
        quint32 expected;
    };
    const Case cases[] = {
        {QStringLiteral("BuiltInMic"), 11},
        {QStringLiteral("USB-Mic"), 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested.toStdString());
        StrictMock<MockInputDeviceListing> listing;
        EXPECT_CALL(listing, inputDevices()).WillOnce(Return(devices));
        EXPECT_EQ(InputDeviceSelectionLogic::effectiveDeviceID(c.requested, listing), c.expected);
    }
}

TEST(InputDeviceSelectionLogic, UnlistedIdFallsBackToTheDefault)
{
    struct Case {
        QString requested;
        QList<AudioInputDevice> list;
    };
    const Case cases[] = {
        {QStringLiteral("Gone"), devices},
        {QStringLiteral("builtinmic"), devices},
        {QStringLiteral("USB-Mic"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested.toStdString());
        StrictMock<MockInputDeviceListing> listing;
        EXPECT_CALL(listing, inputDevices()).WillOnce(Return(c.list));
        EXPECT_CALL(listing, defaultInputDeviceID()).WillOnce(Return(99));
        EXPECT_EQ(InputDeviceSelectionLogic::effectiveDeviceID(c.requested, listing), 99u);
    }
}

TEST(InputDeviceSelectionLogic, ProviderErrorsAreRethrownUnchanged)
{
    {
        SCOPED_TRACE("listing fails");
        StrictMock<MockInputDeviceListing> listing;
        EXPECT_CALL(listing, inputDevices()).WillOnce(Throw(std::runtime_error("list failed")));
        try {
            InputDeviceSelectionLogic::effectiveDeviceID(QStringLiteral("USB-Mic"), listing);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "list failed");
        }
    }
    {
        SCOPED_TRACE("default fails");
        StrictMock<MockInputDeviceListing> listing;
        EXPECT_CALL(listing, defaultInputDeviceID())
            .WillOnce(Throw(std::runtime_error("default failed")));
        EXPECT_THROW(
            InputDeviceSelectionLogic::effectiveDeviceID(QString(), listing), std::runtime_error);
    }
}
