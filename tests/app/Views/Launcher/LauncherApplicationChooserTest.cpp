#include "Views/Launcher/LauncherApplicationChooser.h"

#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherCardParamFields.h"
#include "Views/Launcher/LauncherEditorForm.h"

#include "support/EnvironmentValue.h"
#include "support/LauncherEditorRig.h"
#include "support/QtPrinters.h"
#include "support/WhenModalShows.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

QStringList rowsOf(const QListWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows.append(list.item(i)->text());
    return rows;
}

QIcon redIcon()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    return QIcon(picture);
}

// The data folders of a desktop: the user's own and a shared one, each with one entry
// named in English and in Japanese.
struct DesktopFolders {
    DesktopFolders()
    {
        write(QStringLiteral("home/applications/mine.desktop"),
            "Name=My Notes\nName[ja]=自分のメモ\n");
        write(QStringLiteral("shared/applications/aaa-shared.desktop"),
            "Name=Shared Editor\nName[ja]=共有エディタ\n");
    }
    void write(const QString& relative, const QByteArray& body)
    {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("[Desktop Entry]\nType=Application\n" + body);
    }
    QString path(const QString& relative) const { return root.filePath(relative); }

    QTemporaryDir root;
    EnvironmentValue home{"XDG_DATA_HOME", QFile::encodeName(root.filePath("home"))};
    EnvironmentValue shared{"XDG_DATA_DIRS", QFile::encodeName(root.filePath("shared"))};
    EnvironmentValue all{"LC_ALL", std::nullopt};
    EnvironmentValue messages{"LC_MESSAGES", std::nullopt};
    EnvironmentValue lang{"LANG", QByteArray("ja_JP.UTF-8")};
};

} // namespace

TEST(LauncherApplicationChooserTest, ListsTheApplicationsByNameWithTheirIcons)
{
    const QList<InstalledApplications::Application> applications{
        {QStringLiteral("自分のメモ"),
            QStringLiteral("/home/a/.local/share/applications/mine.desktop"), redIcon()},
        {QStringLiteral("共有エディタ"), QStringLiteral("/usr/share/applications/editor.desktop"),
            QIcon()},
    };
    LauncherApplicationChooser chooser(applications);
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("アプリを選ぶ"));
    EXPECT_EQ(rowsOf(*chooser.list()), QStringList({"自分のメモ", "共有エディタ"}));
    EXPECT_EQ(chooser.list()->item(1)->toolTip(),
        QStringLiteral("/usr/share/applications/editor.desktop"));
    const QImage shown = chooser.list()->item(0)->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
    // A row without an icon keeps the icon's room, so the names line up.
    EXPECT_FALSE(chooser.list()->item(1)->icon().isNull());

    EXPECT_EQ(chooser.chooseButton()->text(), QStringLiteral("選ぶ"));
    EXPECT_FALSE(chooser.chooseButton()->isEnabled());
    chooser.list()->setCurrentRow(1);
    EXPECT_TRUE(chooser.chooseButton()->isEnabled());
    chooser.chooseButton()->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosenPath(), QStringLiteral("/usr/share/applications/editor.desktop"));
}

TEST(LauncherApplicationChooserTest, ActivatingARowChoosesItAndCancellingChoosesNothing)
{
    const QList<InstalledApplications::Application> applications{
        {QStringLiteral("一つ目"), QStringLiteral("/a/one.desktop"), QIcon()},
        {QStringLiteral("二つ目"), QStringLiteral("/a/two.desktop"), QIcon()},
    };
    LauncherApplicationChooser activated(applications);
    activated.list()->setCurrentRow(0);
    emit activated.list()->itemActivated(activated.list()->item(0));
    EXPECT_EQ(activated.result(), QDialog::Accepted);
    EXPECT_EQ(activated.chosenPath(), QStringLiteral("/a/one.desktop"));

    LauncherApplicationChooser cancelled(applications);
    cancelled.list()->setCurrentRow(1);
    cancelled.reject();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.chosenPath(), std::nullopt);
}

TEST(LauncherApplicationChooserTest, AnAppCardChoosesAmongTheDesktopsApplicationsTheUsersFirst)
{
    DesktopFolders desktop;
    LauncherEditorRig rig(everyKind());
    rig.page->selectCard(appCard.id);
    rig.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.window));

    QStringList offered;
    WhenModalShows choose([&](QWidget& modal) {
        auto* chooser = qobject_cast<LauncherApplicationChooser*>(&modal);
        if (!chooser) {
            ADD_FAILURE() << "the chooser is a " << modal.metaObject()->className();
            modal.close();
            return;
        }
        offered = rowsOf(*chooser->list());
        saveWidgetSnapshot(*chooser, QStringLiteral("launcher-application-chooser"));
        chooser->list()->setCurrentRow(0);
        chooser->chooseButton()->click();
    });
    rig.form().paramFields()->chooseAppButton()->click();
    EXPECT_TRUE(choose.hasShown());
    EXPECT_EQ(offered, QStringList({"自分のメモ", "共有エディタ"}));
    const QString mine = desktop.path(QStringLiteral("home/applications/mine.desktop"));
    EXPECT_EQ(rig.stored(appCard.id)->params->path, mine);
    EXPECT_EQ(rig.form().paramFields()->appPathField()->text(), mine);
    EXPECT_TRUE(rig.form().paramFields()->appWarning()->isHidden());
}
