#include "Foundation/FileError.h"
#include "Foundation/JsonObjectReader.h"
#include "Storage/DataStore.h"
#include "support/ImmutableDirectory.h"
#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vocapel;

namespace {

QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VOCAPEL_FIXTURES_DIR "/launcher/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

class DataStoreLauncherTest : public test::TempDataDir {
protected:
    DataStore& store()
    {
        if (!m_store)
            m_store = std::make_unique<DataStore>(dir(), nullptr);
        return *m_store;
    }
    QByteArray launcherFile() const { return readFile(QStringLiteral("launcher.json")); }
    QStringList logLines() const
    {
        return QString::fromUtf8(readFile(QStringLiteral("vocapel.log")))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The log lines without their time stamps.
    QStringList logMessages() const
    {
        QStringList messages;
        for (const QString& line : logLines())
            messages.append(line.mid(QStringLiteral("yyyy-MM-dd HH:mm:ss ").size()));
        return messages;
    }
    QStringList brokenFiles() const
    {
        return QDir(dir()).entryList({QStringLiteral("launcher.json.broken-*")}, QDir::Files);
    }
    // Changes whenever the file is replaced, even by the same bytes.
    ino_t launcherInode() const
    {
        struct stat info { };
        EXPECT_EQ(
            ::stat(QFile::encodeName(path(QStringLiteral("launcher.json"))).constData(), &info), 0);
        return info.st_ino;
    }

private:
    std::unique_ptr<DataStore> m_store;
};

const QRegularExpression brokenName(QStringLiteral("^launcher\\.json\\.broken-\\d{8}-\\d{6}$"));

} // namespace

TEST_F(DataStoreLauncherTest, AMissingFileGivesTheDefaultLayoutWrittenToDisk)
{
    EXPECT_EQ(store().loadLauncher(), LauncherLayout::defaultLayout());
    EXPECT_EQ(launcherFile(), fixture("default.saved.json"));
    EXPECT_FALSE(exists(QStringLiteral("vocapel.log")));
}

TEST_F(DataStoreLauncherTest, EachStoredFileIsReadRepairedAndWrittenBackOnlyWhenItChanged)
{
    struct Case {
        const char* fixture;
        // The bytes on disk afterwards; empty: the fixture's own, never replaced.
        const char* saved;
        QStringList log;
        qint64 columns, rows;
        qsizetype cards;
    };
    const Case cases[] = {
        {"shared-cells.json", "shared-cells.saved.json",
            {"launcher: duplicate cell (1,0) dropped 11111111-1111-4111-8111-111111111111"}, 4, 2,
            2},
        {"kind-timer.json", "kind-timer.saved.json", {}, 3, 2, 1},
        {"columns-9.json", "columns-9.saved.json", {}, 6, 2, 0},
        {"columns-text.json", "", {}, 3, 2, 0},
        {"cards-holding-5.json", "", {}, 3, 2, 0},
        {"kind-timer.saved.json", "", {}, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        QFile::remove(path(QStringLiteral("vocapel.log")));
        const QByteArray stored = fixture(c.fixture);
        writeFile(QStringLiteral("launcher.json"), stored);
        const ino_t before = launcherInode();

        const LauncherLayout loaded = store().loadLauncher();

        EXPECT_EQ(loaded.columns, c.columns);
        EXPECT_EQ(loaded.rows, c.rows);
        EXPECT_EQ(loaded.cards.size(), c.cards);
        EXPECT_EQ(LauncherLayout::normalized(loaded).layout, loaded);
        if (QByteArray(c.saved).isEmpty()) {
            EXPECT_EQ(launcherFile(), stored);
            EXPECT_EQ(launcherInode(), before);
        } else {
            EXPECT_EQ(launcherFile(), fixture(c.saved));
        }
        EXPECT_EQ(logMessages(), c.log);
        EXPECT_EQ(brokenFiles(), QStringList());
    }
}

TEST_F(DataStoreLauncherTest, AnUnknownKindSurvivesALoadAndShowsAsUnknown)
{
    writeFile(QStringLiteral("launcher.json"), fixture("kind-timer.json"));
    const LauncherLayout loaded = store().loadLauncher();
    ASSERT_EQ(loaded.cards.size(), 1);
    const LauncherCard& timer = loaded.cards[0];
    EXPECT_EQ(timer.kind, LauncherCardKind::unknownKind("timer"));
    EXPECT_EQ(timer.displayLabel(), QString::fromUtf16(u"不明"));
    EXPECT_EQ(timer.displaySymbol(), "questionmark.square.dashed");
    EXPECT_EQ(timer.color, LauncherCardColor::gray);
    EXPECT_EQ(timer.params, std::nullopt);
    EXPECT_EQ(loaded.version, 2);
}

TEST_F(DataStoreLauncherTest, ASecondLoadOfARepairedFileWritesNothing)
{
    writeFile(QStringLiteral("launcher.json"), fixture("shared-cells.json"));
    const LauncherLayout first = store().loadLauncher();
    const QByteArray repaired = launcherFile();
    const ino_t before = launcherInode();

    EXPECT_EQ(store().loadLauncher(), first);
    EXPECT_EQ(launcherFile(), repaired);
    EXPECT_EQ(launcherInode(), before);
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(DataStoreLauncherTest, UnusableFilesAreMovedAsideAndTheDefaultIsWritten)
{
    const char* fixtures[] = {"empty.json", "array.json", "truncated.json"};
    for (const char* name : fixtures) {
        SCOPED_TRACE(name);
        QDir(dir()).removeRecursively();
        QDir().mkpath(dir());
        const QByteArray stored = fixture(name);
        writeFile(QStringLiteral("launcher.json"), stored);

        EXPECT_EQ(store().loadLauncher(), LauncherLayout::defaultLayout());

        EXPECT_EQ(launcherFile(), fixture("default.saved.json"));
        const QStringList aside = brokenFiles();
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(brokenName.match(aside[0]).hasMatch()) << aside[0].toStdString();
        EXPECT_EQ(readFile(aside[0]), stored);
        EXPECT_EQ(logMessages(), QStringList{"launcher: broken file moved to " + aside[0]});
    }
}

TEST_F(DataStoreLauncherTest, ANonUtf8FileIsMovedAsideAsUnreadable)
{
    writeFile(QStringLiteral("launcher.json"), "{\"version\": \"\xff\"}");
    EXPECT_EQ(store().loadLauncher(), LauncherLayout::defaultLayout());
    EXPECT_EQ(brokenFiles().size(), 1);
}

// Moving the file aside can fail (a second broken file in the same second finds the name
// taken, or the folder refuses changes); the user's file then stays, untouched, for the
// next load to set aside, and the default is only returned.
TEST_F(DataStoreLauncherTest, AFileThatCannotBeMovedAsideIsKeptAndNothingIsWritten)
{
    const QByteArray stored = fixture("truncated.json");
    writeFile(QStringLiteral("launcher.json"), stored);
    writeFile(QStringLiteral("vocapel.log"), "");
    {
        test::ImmutableDirectory frozen(dir());
        if (!frozen.active())
            GTEST_SKIP() << "cannot make the data directory immutable here";
        EXPECT_EQ(store().loadLauncher(), LauncherLayout::defaultLayout());
    }
    EXPECT_EQ(launcherFile(), stored);
    EXPECT_EQ(brokenFiles(), QStringList());
    ASSERT_EQ(logMessages().size(), 1);
    EXPECT_TRUE(
        logMessages()[0].startsWith("launcher: broken file moved to launcher.json.broken-"));
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files | QDir::Hidden),
        (QStringList{"launcher.json", "vocapel.log"}));
}

TEST_F(DataStoreLauncherTest, ABrokenNameAlreadyTakenLeavesBothFilesAsTheyWere)
{
    // Every name this load can choose in the next minute is taken, as by a broken file set
    // aside earlier in the same second.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -1; second <= 60; ++second) {
        const QString taken = "launcher.json.broken-"
            + now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        writeFile(taken, "set aside before");
    }
    const QStringList before = brokenFiles();
    writeFile(QStringLiteral("launcher.json"), fixture("truncated.json"));

    EXPECT_EQ(store().loadLauncher(), LauncherLayout::defaultLayout());

    EXPECT_EQ(launcherFile(), fixture("truncated.json"));
    EXPECT_EQ(brokenFiles(), before);
    for (const QString& name : before)
        EXPECT_EQ(readFile(name), "set aside before");
    ASSERT_EQ(logMessages().size(), 1);
    EXPECT_TRUE(brokenName.match(logMessages()[0].mid(31)).hasMatch())
        << logMessages()[0].toStdString();
}

TEST_F(DataStoreLauncherTest, ARepairThatCannotBeWrittenBackIsHandledAsUnreadable)
{
    const QByteArray stored = fixture("shared-cells.json");
    writeFile(QStringLiteral("launcher.json"), stored);
    writeFile(QStringLiteral("vocapel.log"), "");
    {
        test::ImmutableDirectory frozen(dir());
        if (!frozen.active())
            GTEST_SKIP() << "cannot make the data directory immutable here";
        EXPECT_EQ(store().loadLauncher(), LauncherLayout::defaultLayout());
    }
    EXPECT_EQ(launcherFile(), stored);
    const QStringList messages = logMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(
        messages[0], "launcher: duplicate cell (1,0) dropped 11111111-1111-4111-8111-111111111111");
    EXPECT_TRUE(messages[1].startsWith("launcher: broken file moved to launcher.json.broken-"));
}

TEST_F(DataStoreLauncherTest, SavingRepairsWithoutLoggingAndWritesTheSortedForm)
{
    writeFile(QStringLiteral("launcher.json"), fixture("shared-cells.json"));
    LauncherLayout layout
        = LauncherLayout::fromJson(JsonObjectReader::parse(fixture("shared-cells.json")).value());
    store().saveLauncher(layout);
    EXPECT_EQ(launcherFile(), fixture("shared-cells.saved.json"));
    EXPECT_FALSE(exists(QStringLiteral("vocapel.log")));
    EXPECT_EQ(store().loadLauncher(), LauncherLayout::normalized(layout).layout);
}

TEST_F(DataStoreLauncherTest, AFailedSaveThrowsAndKeepsThePreviousFile)
{
    // The data directory removed behind the store's back: no user can write there.
    DataStore elsewhere(path(QStringLiteral("gone")), nullptr);
    QDir(path(QStringLiteral("gone"))).removeRecursively();
    EXPECT_THROW(elsewhere.saveLauncher(LauncherLayout::defaultLayout()), FileError);

    store().saveLauncher(LauncherLayout::defaultLayout());
    writeFile(QStringLiteral("vocapel.log"), "");
    test::ImmutableDirectory frozen(dir());
    if (!frozen.active())
        GTEST_SKIP() << "cannot make the data directory immutable here";
    EXPECT_THROW(store().saveLauncher(LauncherLayout{1, 6, 5, {}}), FileError);
    EXPECT_EQ(launcherFile(), fixture("default.saved.json"));
}
