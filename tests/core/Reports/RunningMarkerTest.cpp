#include "Reports/RunningMarker.h"
#include "Foundation/FileError.h"

#include "support/TempDataDir.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::TempDataDir;

namespace {

const QDateTime launched(QDate(2025, 1, 31), QTime(9, 15, 2, 750), Qt::UTC);

} // namespace

TEST(RunningMarker, EncodesOneCompactObjectWithWholeSecondsInUtc)
{
    const QDateTime inTokyo = launched.toTimeZone(QTimeZone(9 * 3600));
    const RunningMarker marker{inTokyo, QStringLiteral("1.4.0"), 4242};
    const QJsonObject object = QJsonDocument::fromJson(marker.encoded()).object();
    EXPECT_EQ(object.value("launchedAt").toString(), "2025-01-31T09:15:02Z");
    EXPECT_EQ(object.value("version").toString(), "1.4.0");
    EXPECT_EQ(object.value("pid").toInt(), 4242);
    EXPECT_FALSE(marker.encoded().contains('\n'));
}

TEST(RunningMarker, ReadsBackTruncatedToTheSecond)
{
    const RunningMarker marker{launched, QStringLiteral("1.4.0"), 4242};
    const std::optional<RunningMarker> read = RunningMarker::decoded(marker.encoded());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->launchedAt, QDateTime(QDate(2025, 1, 31), QTime(9, 15, 2), Qt::UTC));
    EXPECT_EQ(read->version, "1.4.0");
    EXPECT_EQ(read->pid, 4242);
}

TEST(RunningMarker, AnythingButTheThreeTypedMembersIsNoMarker)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readable;
    };
    const Case cases[] = {
        {"complete", R"({"launchedAt":"2025-01-31T09:15:02Z","version":"1","pid":7})", true},
        {"extra member", R"({"launchedAt":"2025-01-31T09:15:02Z","version":"1","pid":7,"x":1})",
            true},
        {"offset zone", R"({"launchedAt":"2025-01-31T18:15:02+09:00","version":"1","pid":7})",
            true},
        {"no pid", R"({"launchedAt":"2025-01-31T09:15:02Z","version":"1"})", false},
        {"no version", R"({"launchedAt":"2025-01-31T09:15:02Z","pid":7})", false},
        {"no date", R"({"version":"1","pid":7})", false},
        {"pid as text", R"({"launchedAt":"2025-01-31T09:15:02Z","version":"1","pid":"7"})", false},
        {"fractional pid", R"({"launchedAt":"2025-01-31T09:15:02Z","version":"1","pid":7.5})",
            false},
        {"version as number", R"({"launchedAt":"2025-01-31T09:15:02Z","version":1,"pid":7})",
            false},
        {"fractional seconds", R"({"launchedAt":"2025-01-31T09:15:02.5Z","version":"1","pid":7})",
            false},
        {"no zone", R"({"launchedAt":"2025-01-31T09:15:02","version":"1","pid":7})", false},
        {"date only", R"({"launchedAt":"2025-01-31","version":"1","pid":7})", false},
        {"impossible date", R"({"launchedAt":"2025-02-31T09:15:02Z","version":"1","pid":7})",
            false},
        {"array", "[1,2,3]", false},
        {"not JSON", "running", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunningMarker::decoded(c.bytes).has_value(), c.readable) << c.name;
}

class RunningMarkerStoreTest : public TempDataDir { };

TEST_F(RunningMarkerStoreTest, WritesReadsAndRemovesRunningJson)
{
    const RunningMarkerStore store{dir()};
    const RunningMarker marker{QDateTime(QDate(2025, 1, 31), QTime(9, 15, 2), Qt::UTC), "2.0", 99};
    EXPECT_FALSE(store.read());
    store.write(marker);
    EXPECT_TRUE(exists("running.json"));
    EXPECT_EQ(store.read(), marker);
    store.remove();
    EXPECT_FALSE(exists("running.json"));
    EXPECT_NO_THROW(store.remove());
}

TEST_F(RunningMarkerStoreTest, AnUnreadableFileIsNoMarkerAndIsReplacedWhole)
{
    writeFile("running.json", "{\"launchedAt\":");
    const RunningMarkerStore store{dir()};
    EXPECT_FALSE(store.read());
    const RunningMarker marker{QDateTime(QDate(2024, 12, 1), QTime(0, 0), Qt::UTC), "1", 1};
    store.write(marker);
    EXPECT_EQ(store.read(), marker);
}

TEST_F(RunningMarkerStoreTest, FailuresThrow)
{
    if (!vocapel::test::fileModesAreEnforced())
        GTEST_SKIP() << "file modes are not enforced for this user";
    const RunningMarkerStore store{dir()};
    store.write(RunningMarker{launched, "1", 1});
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(store.remove(), FileError);
    EXPECT_THROW(store.write(RunningMarker{launched, "1", 2}), FileError);
    QFile::setPermissions(dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
