#include "Views/Launcher/LauncherApplicationChooser.h"

#include "Views/Kit/Text/MumoText.h"
#include "Views/Launcher/LauncherCardParamFields.h"
#include "Views/Launcher/LauncherEditorForm.h"

#include "support/EnvironmentValue.h"
#include "support/LauncherEditorRig.h"
#include "support/QtPrinters.h"
#include "support/WhenModalShows.h"
#include "support/WidgetPixels.h"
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
    // The field names what was chosen; the path is what is stored.
    EXPECT_EQ(rig.form().paramFields()->appPathField()->text(), QStringLiteral("自分のメモ"));
    EXPECT_EQ(rig.form().paramFields()->appPathField()->toolTip(), mine);
    EXPECT_TRUE(rig.form().paramFields()->appWarning()->isHidden());
}

TEST(LauncherApplicationChooserTest, TheAppFieldShowsTheEntrysNameAndIconAndItsFileOnceGone)
{
    DesktopFolders desktop;
    const QString icon = desktop.path(QStringLiteral("red.png"));
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(icon));
    desktop.write(QStringLiteral("home/applications/walk-marker.desktop"),
        "Name=Marker test\nName[ja]=マーカー試験\nIcon=" + QFile::encodeName(icon) + "\n");
    const QString path = desktop.path(QStringLiteral("home/applications/walk-marker.desktop"));
    LauncherCard card = appCard;
    card.params = LauncherCardParams{};
    card.params->path = path;
    LauncherEditorRig rig(editorLayout(3, 2, {card}));
    rig.page->selectCard(card.id);
    rig.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.window));

    QLineEdit* field = rig.form().paramFields()->appPathField();
    EXPECT_EQ(field->text(), QStringLiteral("マーカー試験"));
    EXPECT_EQ(field->toolTip(), path);
    EXPECT_FALSE(field->isEnabled());
    // The entry's icon in its own colours, though the field cannot be edited.
    const QImage shown = renderWidget(*field);
    EXPECT_GT(shown.width() * shown.height() - pixelsUnlike(shown, shown.rect(), Qt::red), 60)
        << "no red icon in the field";
    saveWidgetSnapshot(*field, QStringLiteral("launcher-app-field"));

    // The entry goes: its file's name, and the warning.
    ASSERT_TRUE(QFile::remove(path));
    // Selected again, the form is drawn again.
    rig.page->selectCard(card.id);
    field = rig.form().paramFields()->appPathField();
    EXPECT_EQ(field->text(), QStringLiteral("walk-marker.desktop"));
    EXPECT_EQ(field->toolTip(), path);
    EXPECT_FALSE(rig.form().paramFields()->appWarning()->isHidden());
    EXPECT_EQ(rig.stored(card.id)->params->path, path);
}
