#include "platform/xdg/SystemLoginItemService.h"
#include "Foundation/FileError.h"
#include "Shell/LoginItem.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class SystemLoginItem : public ::testing::Test {
protected:
    QString autostartFile() const
    {
        return QDir(config.path())
            .filePath(QStringLiteral("autostart/app.vocapel.Vocapel.desktop"));
    }

    QTemporaryDir config;
};

TEST_F(SystemLoginItem, RegisteringWritesAValidAutostartEntry)
{
    // A path with characters the Exec key must quote and escape.
    const QString executable = QStringLiteral("/opt/my apps/100% \"vocapel\"/$bin\\vocapel");
    SystemLoginItemService service(config.path(), executable);
    EXPECT_EQ(service.status(), LoginItemServiceStatus::notRegistered);

    service.registerItem();

    EXPECT_EQ(service.status(), LoginItemServiceStatus::enabled);
    QFile file(autostartFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Exec=\"/opt/my apps/100%% \\\\\"vocapel\\\\\"/\\\\$bin\\\\\\\\vocapel\"\n")))
        << text.toStdString();
    const std::optional<QString> validator = findTool(QStringLiteral("desktop-file-validate"));
    ASSERT_TRUE(validator.has_value()) << "desktop-file-validate is installed by scripts/setup";
    const ToolRun run = runTool(*validator, {autostartFile()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.standardOutput + run.standardError, QByteArray());

    // Registering again replaces the entry; unregistering removes it, twice without harm.
    service.registerItem();
    service.unregisterItem();
    EXPECT_EQ(service.status(), LoginItemServiceStatus::notRegistered);
    EXPECT_FALSE(QFile::exists(autostartFile()));
    service.unregisterItem();
}

TEST_F(SystemLoginItem, TheRunningProgramIsTheDefault)
{
    SystemLoginItemService service(config.path());
    service.registerItem();
    QFile file(autostartFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll())
                    .contains(QStringLiteral("Exec=\"") + QCoreApplication::applicationFilePath()));
}

TEST_F(SystemLoginItem, AnAutostartFolderThatIsAFileMakesRegisteringFail)
{
    // Permissions would not stop root; a regular file in the folder's place does.
    QFile blocker(QDir(config.path()).filePath(QStringLiteral("autostart")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SystemLoginItemService service(config.path(), QStringLiteral("/usr/bin/vocapel"));

    EXPECT_THROW(service.registerItem(), FileError);
    EXPECT_EQ(service.status(), LoginItemServiceStatus::notRegistered);
}

TEST_F(SystemLoginItem, TheStateRefreshesTheSwitchBeforeRethrowing)
{
    AppStateRig rig;
    rig.loginItemService = std::make_shared<SystemLoginItemService>(
        config.path(), QStringLiteral("/usr/bin/vocapel"));
    LoginItem& item = rig.make().loginItem();
    // A stale status: the entry was there when the status was read, and is gone since.
    rig.loginItemService->registerItem();
    item.refreshLoginItemStatus();
    ASSERT_TRUE(item.loginItemEnabled());
    const QString autostart = QDir(config.path()).filePath(QStringLiteral("autostart"));
    ASSERT_TRUE(QDir(autostart).removeRecursively());
    QFile blocker(autostart);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_THROW(item.updateLoginItemRegistration(true), FileError);

    EXPECT_EQ(item.loginItemStatus(), LoginItemServiceStatus::notRegistered);
    EXPECT_FALSE(item.loginItemEnabled());
}

TEST_F(SystemLoginItem, FollowsXdgConfigHome)
{
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    SystemLoginItemService service;
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(service.entryPath(), autostartFile());
}

} // namespace
