#include "platform/InstalledApplications.h"

#include "support/EnvironmentValue.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Three data folders: the user's own, then two shared ones.
class InstalledApplicationsTest : public ::testing::Test {
protected:
    QString folder(int i) const { return root.filePath(QStringLiteral("data%1").arg(i)); }
    QStringList folders() const { return {folder(0), folder(1), folder(2)}; }

    void write(const QString& path, const QByteArray& text)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void entry(int in, const QString& relative, const QByteArray& groupBody)
    {
        write(folder(in) + QStringLiteral("/applications/") + relative,
            "[Desktop Entry]\nType=Application\n" + groupBody);
    }
    QString image(const QString& path)
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    QTemporaryDir root;
};

QStringList namesOf(const QList<InstalledApplications::Application>& applications)
{
    QStringList names;
    for (const InstalledApplications::Application& each : applications)
        names.append(each.name);
    return names;
}

const InstalledApplications::Application* named(
    const QList<InstalledApplications::Application>& applications, const QString& name)
{
    for (const InstalledApplications::Application& each : applications) {
        if (each.name == name)
            return &each;
    }
    return nullptr;
}

} // namespace

TEST_F(InstalledApplicationsTest, TheUsersOwnComeFirstThenEveryOtherFolderByName)
{
    entry(0, "mine.desktop", "Name=Mine\nName[ja]=自分のアプリ\n");
    entry(0, "tools/edit.desktop", "Name=Editor\n");
    entry(1, "zeta.desktop", "Name=Zeta\nName[ja]=ゼータ\n");
    entry(1, "alpha.desktop", "Name=alpha\n");
    entry(2, "beta.desktop", "Name=Beta\n");
    entry(2, "gamma/inner.desktop", "Name=Gamma\n");

    const QList<InstalledApplications::Application> found
        = InstalledApplications::list(folders(), {QStringLiteral("ja_JP"), QStringLiteral("ja")});
    EXPECT_EQ(namesOf(found),
        QStringList({"Editor", "自分のアプリ", "alpha", "Beta", "Gamma", "ゼータ"}));
    const auto* mine = named(found, QStringLiteral("自分のアプリ"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->path, folder(0) + QStringLiteral("/applications/mine.desktop"));
    const auto* inner = named(found, QStringLiteral("Gamma"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->path, folder(2) + QStringLiteral("/applications/gamma/inner.desktop"));

    // In another language the same entries carry their other names.
    EXPECT_TRUE(namesOf(InstalledApplications::list(folders(), {QStringLiteral("en")}))
                    .contains(QStringLiteral("Mine")));
}

TEST_F(InstalledApplicationsTest, MenusLeaveOutWhatTheyDoNotOfferAndWhatAnEarlierFolderHides)
{
    entry(0, "shadowed.desktop", "Name=Mine Hidden\nHidden=true\n");
    entry(0, "tools/edit.desktop", "Name=My Editor\n");
    entry(1, "shadowed.desktop", "Name=Shared\n");
    entry(1, "tools-edit.desktop", "Name=Shared Editor\n");
    entry(1, "settings.desktop", "Name=Settings Panel\nNoDisplay=true\n");
    write(folder(1) + QStringLiteral("/applications/site.desktop"),
        "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n");
    write(folder(1) + QStringLiteral("/applications/notes.txt"), "Name=Not an entry\n");
    entry(2, "kept.desktop", "Name=Kept\n");

    EXPECT_EQ(namesOf(InstalledApplications::list(folders(), {QStringLiteral("ja")})),
        QStringList({"My Editor", "Kept"}));
}

TEST_F(InstalledApplicationsTest, IconsComeFromAFileTheDefaultThemeOrThePixmaps)
{
    const QString own = image(root.filePath(QStringLiteral("pictures/own.png")));
    entry(0, "by-path.desktop", "Name=By Path\nIcon=" + own.toUtf8() + "\n");
    image(folder(2) + QStringLiteral("/icons/hicolor/48x48/apps/vocapel-test-themed.png"));
    entry(1, "themed.desktop", "Name=Themed\nIcon=vocapel-test-themed\n");
    image(folder(2) + QStringLiteral("/pixmaps/vocapel-test-pixmap.png"));
    entry(1, "pixmap.desktop", "Name=Pixmap\nIcon=vocapel-test-pixmap.png\n");
    entry(1, "missing.desktop", "Name=Missing\nIcon=vocapel-test-nowhere\n");
    entry(1, "none.desktop", "Name=None\n");

    const QList<InstalledApplications::Application> found
        = InstalledApplications::list(folders(), {QStringLiteral("ja")});
    for (const char* name : {"By Path", "Themed", "Pixmap"}) {
        SCOPED_TRACE(name);
        const auto* application = named(found, QString::fromUtf8(name));
        ASSERT_NE(application, nullptr);
        EXPECT_FALSE(application->icon.isNull());
        EXPECT_FALSE(application->icon.pixmap(16, 16).isNull());
    }
    for (const char* name : {"Missing", "None"}) {
        SCOPED_TRACE(name);
        const auto* application = named(found, QString::fromUtf8(name));
        ASSERT_NE(application, nullptr);
        EXPECT_TRUE(application->icon.isNull());
    }
}

TEST(InstalledApplications, FoldersAreTheUsersThenTheSharedOnes)
{
    {
        const EnvironmentValue home("XDG_DATA_HOME", QByteArray("/home/someone/data"));
        const EnvironmentValue shared(
            "XDG_DATA_DIRS", QByteArray("/opt/share:relative:/usr/share:"));
        EXPECT_EQ(InstalledApplications::dataFolders(),
            QStringList({"/home/someone/data", "/opt/share", "/usr/share"}));
    }
    const EnvironmentValue home("XDG_DATA_HOME", std::nullopt);
    const EnvironmentValue shared("XDG_DATA_DIRS", std::nullopt);
    EXPECT_EQ(InstalledApplications::dataFolders(),
        QStringList({QDir::homePath() + "/.local/share", "/usr/local/share", "/usr/share"}));
}

TEST(InstalledApplications, NamesFollowTheLocaleAndJapaneseWithoutOne)
{
    struct Case {
        std::optional<QByteArray> all;
        std::optional<QByteArray> messages;
        std::optional<QByteArray> lang;
        QStringList languages;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, QByteArray("de_DE.UTF-8"), {"de_DE", "de"}},
        {std::nullopt, QByteArray("fr_FR.UTF-8"), QByteArray("de_DE.UTF-8"), {"fr_FR", "fr"}},
        {QByteArray("ja_JP.UTF-8"), QByteArray("fr_FR"), QByteArray("de_DE"), {"ja_JP", "ja"}},
        {std::nullopt, std::nullopt, QByteArray("C.UTF-8"), {"ja_JP", "ja"}},
        {QByteArray("POSIX"), std::nullopt, QByteArray("de_DE"), {"ja_JP", "ja"}},
        {std::nullopt, std::nullopt, std::nullopt, {"ja_JP", "ja"}},
    };
    for (const Case& each : cases) {
        const EnvironmentValue all("LC_ALL", each.all);
        const EnvironmentValue messages("LC_MESSAGES", each.messages);
        const EnvironmentValue lang("LANG", each.lang);
        SCOPED_TRACE(each.languages.join(u',').toStdString());
        EXPECT_EQ(InstalledApplications::languages(), each.languages);
    }
}

TEST_F(InstalledApplicationsTest, ACardsPathIsNamedByItsEntryElseByItsFile)
{
    entry(0, "marker.desktop",
        "Name=Marker\nName[ja]=マーカー\nNoDisplay=true\nIcon="
            + QFile::encodeName(image(root.filePath("marker.png"))) + "\n");
    entry(0, "nameless.desktop", "Icon=marker\n");
    write(folder(0) + QStringLiteral("/bin/tool"), "#!/bin/sh\n");
    const QString applications = folder(0) + QStringLiteral("/applications/");
    struct Case {
        QString path;
        QString name;
        bool icon;
    };
    const Case cases[] = {
        // Named as the menus would name it, though they leave it out.
        {applications + "marker.desktop", QStringLiteral("マーカー"), true},
        {applications + "nameless.desktop", QStringLiteral("nameless.desktop"), false},
        {applications + "gone.desktop", QStringLiteral("gone.desktop"), false},
        {folder(0) + QStringLiteral("/bin/tool"), QStringLiteral("tool"), false},
        {QString(), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const InstalledApplications::Application described = InstalledApplications::describe(
            c.path, folders(), {QStringLiteral("ja_JP"), QStringLiteral("ja")});
        EXPECT_EQ(described.name, c.name);
        EXPECT_EQ(described.path, c.path);
        EXPECT_EQ(!described.icon.isNull(), c.icon);
    }
}
