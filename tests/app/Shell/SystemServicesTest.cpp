#include "Settings/SoundCatalog.h"
#include "Shell/AppResources.h"
#include "Shell/SystemPermissions.h"
#include "Shell/SystemScreenCapturePermission.h"
#include "Shell/SystemWorkspaceOpener.h"

#include "support/Mocks.h"
#include "support/QtPrinters.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

TEST(SystemPermissions, TheDesktopGivesTheFnKeyNoActionOfItsOwn)
{
    EXPECT_TRUE(SystemPermissions::fnUsageIsNone());
}

TEST(SystemScreenCapturePermission, AnX11DesktopAlwaysAllowsCapture)
{
    SystemScreenCapturePermission permission;
    permission.request();
    EXPECT_TRUE(permission.isAllowed());
}

TEST(SystemWorkspaceOpener, StartsAProgramWhosePathAShellWouldSplit)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("run me; now"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    SystemWorkspaceOpener().openApplication(QUrl::fromLocalFile(script));

    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(dir.filePath(QStringLiteral("started"))); }, 10000));
}

TEST(AppResources, FindsEveryBundledSoundFromTheBuildTree)
{
    ASSERT_TRUE(AppResources::directory().has_value());
    for (const BundledSound& sound : SoundCatalog::bundledSounds())
        EXPECT_TRUE(AppResources::file(QStringLiteral("sounds/") + sound.file()).has_value())
            << sound.id.toStdString();
    EXPECT_FALSE(AppResources::file(QStringLiteral("sounds/none.wav")).has_value());
    EXPECT_FALSE(AppResources::file(QStringLiteral("sounds")).has_value());
}

} // namespace
