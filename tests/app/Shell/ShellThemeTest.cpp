#include "Shell/Shell.h"

#include "Settings/ThemeCatalog.h"
#include "Shell/AppResources.h"
#include "Shell/ThemeAssets.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "fakes/FakeScreen.h"
#include "fakes/ScriptedAlerts.h"
#include "support/AppStateRig.h"
#include "support/Mocks.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using Kind = ThemeAssets::Kind;

namespace {

// A shell over a store of its own and a resource folder of its own: "paw" has all four
// pictures but its left sticker, "pomuri" a right sticker that is no picture. Every file look-up
// and every report of a missing one is counted.
class ShellThemes : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet();
        shell = std::make_unique<Shell>(
            *state, state->history(), state->devices(), store, logger, alerts, screen);
        writePicture(QStringLiteral("paw/background-light.jpg"), Qt::red);
        writePicture(QStringLiteral("paw/background-dark.jpg"), Qt::blue);
        writePicture(QStringLiteral("paw/sticker-right.png"), Qt::green);
        writePicture(QStringLiteral("pomuri/sticker-left.png"), Qt::yellow);
        QFile broken(resources.filePath(QStringLiteral("themes/pomuri/sticker-right.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        shell->locateThemeImagesWith([this](const QString& id, Kind kind) {
            ++lookups;
            return ThemeAssets::imageURL(resources.path(), id, kind,
                [this](const QString& message) { reports.append(message); });
        });
    }

    void writePicture(const QString& relative, Qt::GlobalColor color)
    {
        const QString path = resources.filePath(QStringLiteral("themes/") + relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(path));
    }

    void breakTheStore()
    {
        QDir(dir.path()).remove(QStringLiteral("config.json"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("config.json/x")));
    }

    void setTheme(const QString& theme)
    {
        AppConfig config = state->config();
        config.theme = theme;
        state->setConfig(config);
    }

    AppStateRig rig;
    AppState* state = nullptr;
    QTemporaryDir dir;
    QTemporaryDir resources;
    std::shared_ptr<AppLogger> logger = std::make_shared<AppLogger>(dir.path());
    std::shared_ptr<DataStore> store = std::make_shared<DataStore>(
        dir.path(), std::make_shared<::testing::NiceMock<MockRecordingAudioWriting>>(), logger);
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    std::unique_ptr<Shell> shell;
    int lookups = 0;
    QStringList reports;
};

TEST_F(ShellThemes, APictureIsReadOnceAndAMissingOneReportedOnceUntilTheThemeIsApplied)
{
    const QImage first = shell->themeImage(QStringLiteral("paw"), Kind::backgroundLight);
    ASSERT_FALSE(first.isNull());
    EXPECT_GT(first.pixelColor(0, 0).red(), 200) << "the light background, a red JPEG";
    EXPECT_EQ(shell->themeImage(QStringLiteral("paw"), Kind::backgroundLight), first);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(shell->themeImageCount(), 1);

    for (int request = 0; request < 3; ++request)
        EXPECT_TRUE(shell->themeImage(QStringLiteral("paw"), Kind::stickerLeft).isNull());
    EXPECT_EQ(reports, QStringList{QStringLiteral("Theme asset missing: paw/sticker-left")});
    EXPECT_EQ(lookups, 2);

    // Applying forgets both: the pictures are preloaded, the missing one looked for again.
    QSignalSpy applied(shell.get(), &Shell::themeApplied);
    shell->applyTheme();
    EXPECT_EQ(applied.size(), 1);
    EXPECT_EQ(shell->themeImageCount(), 3) << "the configured paw's three pictures";
    EXPECT_EQ(reports.size(), 2);
    EXPECT_EQ(lookups, 6);
}

TEST_F(ShellThemes, NoneHasNoPicturesAndAnUnknownIdIsPaw)
{
    for (const Kind kind : ThemeAssets::allKinds)
        EXPECT_TRUE(shell->themeImage(ThemeCatalog::noneID(), kind).isNull());
    setTheme(ThemeCatalog::noneID());
    shell->applyTheme();
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(shell->themeImageCount(), 0);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(ThemeAssets::imageURL(resources.path(), ThemeCatalog::noneID(), Kind::stickerLeft,
                  [this](const QString& message) { reports.append(message); }),
        std::nullopt);
    EXPECT_TRUE(reports.isEmpty());

    // A stored text never becomes part of a path: it is looked up as "paw".
    const QImage picture = shell->themeImage(QStringLiteral("../../etc"), Kind::stickerRight);
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(shell->themeImage(QStringLiteral("paw"), Kind::stickerRight), picture);
    EXPECT_EQ(lookups, 1) << "one cache key for both";
}

TEST_F(ShellThemes, AFileThatIsNoPictureCountsAsMissingWithoutAReport)
{
    EXPECT_FALSE(shell->themeImage(QStringLiteral("pomuri"), Kind::stickerLeft).isNull());
    EXPECT_TRUE(shell->themeImage(QStringLiteral("pomuri"), Kind::stickerRight).isNull());
    EXPECT_TRUE(shell->themeImage(QStringLiteral("pomuri"), Kind::stickerRight).isNull());
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(shell->themeImageCount(), 1);
}

TEST_F(ShellThemes, AChangedThemeIsSavedAndAppliedAnUnchangedOneLeavesEverything)
{
    shell->themeImage(QStringLiteral("paw"), Kind::backgroundLight);
    QSignalSpy applied(shell.get(), &Shell::themeApplied);
    // Already in force after normalising: no save, the cache stays.
    for (const QString& same : {QStringLiteral("paw"), QStringLiteral("no-such-theme")})
        shell->updateTheme(same);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("config.json"))));
    EXPECT_EQ(applied.size(), 0);
    EXPECT_EQ(shell->themeImageCount(), 1);

    shell->updateTheme(QStringLiteral("pomuri"));
    EXPECT_EQ(store->loadConfig().theme, QStringLiteral("pomuri"));
    EXPECT_EQ(state->config().theme, QStringLiteral("pomuri"));
    EXPECT_EQ(applied.size(), 1);
    EXPECT_EQ(shell->themeImageCount(), 1) << "only pomuri's left sticker is a picture";
    EXPECT_TRUE(alerts->requests.isEmpty());
}

TEST_F(ShellThemes, AFailedSaveKeepsTheConfigurationAndShowsTheError)
{
    breakTheStore();
    shell->themeImage(QStringLiteral("paw"), Kind::backgroundLight);
    QSignalSpy applied(shell.get(), &Shell::themeApplied);
    shell->updateTheme(QStringLiteral("pomuri"));
    shell->updateAppearance(QStringLiteral("dark"));

    EXPECT_EQ(state->config().theme, QStringLiteral("paw"));
    EXPECT_EQ(state->config().appearance, QStringLiteral("system"));
    EXPECT_EQ(applied.size(), 0);
    EXPECT_EQ(shell->themeImageCount(), 1);
    ASSERT_EQ(alerts->requests.size(), 2);
    for (const AlertRequest& request : alerts->requests) {
        EXPECT_EQ(request.messageText, QStringLiteral("ボカペル"));
        EXPECT_EQ(request.style, AlertRequest::Style::critical);
        EXPECT_FALSE(request.informativeText.isEmpty());
    }
}

TEST_F(ShellThemes, TheAppearanceIsExactlyLightOrDarkElseSystem)
{
    struct Case {
        const char* requested;
        const char* stored;
        bool saved;
    };
    // Each row starts from the stored value of the row before.
    const Case cases[] = {
        {"system", "system", false},
        {"dark", "dark", true},
        {"dark", "dark", false},
        {"Dark", "system", true},
        {"light", "light", true},
        {"", "system", true},
        {"anything", "system", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        const AppConfig old = state->config();
        shell->updateAppearance(QString::fromUtf8(c.requested));
        EXPECT_EQ(state->config().appearance, QString::fromUtf8(c.stored));
        if (c.saved)
            EXPECT_EQ(store->loadConfig().appearance, QString::fromUtf8(c.stored));
        else
            EXPECT_EQ(state->config(), old);
    }
    EXPECT_TRUE(alerts->requests.isEmpty());
}

// What ships: a folder of four decodable pictures for every theme but "none", the
// stickers 192 × 192 with transparency.
TEST(ThemeResources, EveryThemeButNoneShipsItsFourPictures)
{
    const std::optional<QString> resources = AppResources::directory();
    ASSERT_TRUE(resources);
    const QDir themes(*resources + QStringLiteral("/themes"));
    EXPECT_EQ(themes.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 15);
    for (const ThemeDefinition& theme : ThemeCatalog::all()) {
        SCOPED_TRACE(theme.id.toStdString());
        if (theme.id == ThemeCatalog::noneID()) {
            EXPECT_FALSE(themes.exists(theme.id));
            continue;
        }
        for (const Kind kind : ThemeAssets::allKinds) {
            QStringList reports;
            const std::optional<QString> path = ThemeAssets::imageURL(
                resources, theme.id, kind, [&](const QString& line) { reports.append(line); });
            ASSERT_TRUE(path);
            EXPECT_TRUE(reports.isEmpty());
            const QImage picture(*path);
            ASSERT_FALSE(picture.isNull()) << path->toStdString();
            if (kind == Kind::stickerLeft || kind == Kind::stickerRight) {
                EXPECT_EQ(picture.size(), QSize(192, 192));
                EXPECT_TRUE(picture.hasAlphaChannel());
            } else {
                EXPECT_TRUE(path->endsWith(QStringLiteral(".jpg")));
            }
        }
    }
}

} // namespace
