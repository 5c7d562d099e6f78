#include "Reports/CrashDetector.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(CrashDetectorScrubbed, ReplacesTheHomeFirstThenTheUserName)
{
    struct Case {
        const char* text;
        const char* home;
        const char* user;
        const char* expected;
    };
    const Case cases[] = {
        {"/Users/alice/Library/x by alice", "/Users/alice", "alice", "~/Library/x by <user>"},
        {"/home/alice/a /home/alice/b", "/home/alice", "alice", "~/a ~/b"},
        {"/home/alice/a by alice", "", "alice", "/home/<user>/a by <user>"},
        {"/home/a/x by a", "/home/a", "a", "~/x by a"},
        {"/home/a/x by a", "", "a", "/home/a/x by a"},
        // Literal and case-sensitive.
        {"Alice /HOME/ALICE alice", "/home/alice", "alice", "Alice /HOME/ALICE <user>"},
        {"a.b a-b", "", "a.b", "<user> a-b"},
        {"nothing to hide", "/home/bob", "bob", "nothing to hide"},
        {"ゆうこ の ゆうこ", "", "ゆうこ", "<user> の <user>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CrashDetector::scrubbed(QString::fromUtf8(c.text), QString::fromUtf8(c.home),
                      QString::fromUtf8(c.user)),
            QString::fromUtf8(c.expected));
    }
}

namespace {

const QDateTime runStart(QDate(2025, 1, 31), QTime(9, 15, 2), Qt::UTC);

CrashDetector::CrashLogCandidate log(const char* name, int secondsAfterStart)
{
    return {QString::fromUtf8(name), runStart.addSecs(secondsAfterStart)};
}

} // namespace

TEST(CrashDetectorPendingCrashFile, ChoosesTheNewestUnhandledLogOfTheRun)
{
    const RunningMarker marker{runStart, QStringLiteral("1.2.0"), 4242};
    struct Case {
        const char* name;
        std::optional<RunningMarker> marker;
        bool alive;
        QList<CrashDetector::CrashLogCandidate> candidates;
        std::optional<QString> lastHandled;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"no marker", std::nullopt, false, {log("Vocapel-a.ips", 5)}, std::nullopt, std::nullopt},
        {"process alive", marker, true, {log("Vocapel-a.ips", 5)}, std::nullopt, std::nullopt},
        {"no candidates", marker, false, {}, std::nullopt, std::nullopt},
        {"written at the start second", marker, false, {log("Vocapel-a.ips", 0)}, std::nullopt,
            QStringLiteral("Vocapel-a.ips")},
        {"a second before the start", marker, false, {log("Vocapel-a.ips", -1)}, std::nullopt,
            std::nullopt},
        {"only the run's logs count", marker, false,
            {log("Vocapel-old.ips", -60), log("Vocapel-new.ips", 30)}, std::nullopt,
            QStringLiteral("Vocapel-new.ips")},
        {"latest wins wherever listed", marker, false,
            {log("Vocapel-b.ips", 90), log("Vocapel-a.ips", 10), log("Vocapel-c.ips", 40)},
            std::nullopt, QStringLiteral("Vocapel-b.ips")},
        {"first listed wins on equal dates", marker, false,
            {log("Vocapel-z.ips", 10), log("Vocapel-a.ips", 10)}, std::nullopt,
            QStringLiteral("Vocapel-z.ips")},
        {"newest already handled hides older ones", marker, false,
            {log("Vocapel-a.ips", 10), log("Vocapel-b.ips", 20)}, QStringLiteral("Vocapel-b.ips"),
            std::nullopt},
        {"an older handled log does not matter", marker, false,
            {log("Vocapel-a.ips", 10), log("Vocapel-b.ips", 20)}, QStringLiteral("Vocapel-a.ips"),
            QStringLiteral("Vocapel-b.ips")},
        {"handled name compared exactly", marker, false, {log("Vocapel-a.ips", 10)},
            QStringLiteral("vocapel-a.ips"), QStringLiteral("Vocapel-a.ips")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CrashDetector::pendingCrashFile(c.marker, c.alive, c.candidates, c.lastHandled),
            c.expected);
    }
}

TEST(CrashDetectorTrimmedCrashText, KeepsTheFirst60000Characters)
{
    const QString family = QStringLiteral("👨‍👩‍👧");
    EXPECT_EQ(CrashDetector::trimmedCrashText(QStringLiteral("short")), QStringLiteral("short"));
    EXPECT_EQ(CrashDetector::trimmedCrashText(QString(60001, u'x')), QString(60000, u'x'));
    // Characters as seen: a joined emoji is one, and is never split.
    const QString text = QString(59999, u'x') + family + family;
    EXPECT_EQ(CrashDetector::trimmedCrashText(text), QString(59999, u'x') + family);
}
