#include "Shell/ReleaseNotes/ReleaseNotesData.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(ReleaseNotesData, EveryReleaseInOrderWithItsDateAndLineCount)
{
    struct Row {
        const char* version;
        const char* date;
        int lines;
    };
    const Row rows[] = {
        {"1.8.13", "2026-11-08", 1},
        {"1.8.12", "2026-11-06", 6},
        {"1.8.11", "2026-10-07", 2},
        {"1.8.10", "2026-10-06", 5},
        {"1.8.9", "2026-09-27", 1},
        {"1.8.8", "2026-09-27", 3},
        {"1.8.7", "2026-09-24", 1},
        {"1.8.6", "2026-09-24", 1},
        {"1.8.5", "2026-09-20", 1},
        {"1.8.4", "2026-09-18", 1},
        {"1.8.3", "2026-09-18", 2},
        {"1.8.2", "2026-09-17", 2},
        {"1.8.1", "2026-09-15", 1},
        {"1.8.0", "2026-09-14", 3},
        {"1.7.0", "2026-09-14", 5},
        {"1.6.2", "2026-09-10", 1},
        {"1.6.1", "2026-09-10", 1},
        {"1.6.0", "2026-09-10", 1},
        {"1.5.0", "2026-09-08", 1},
        {"1.4.9", "2026-09-08", 2},
        {"1.4.8", "2026-09-07", 3},
        {"1.4.7", "2026-09-07", 2},
        {"1.4.6", "2026-09-07", 4},
        {"1.4.5", "2026-09-07", 1},
        {"1.4.4", "2026-09-07", 1},
        {"1.4.3", "2026-09-07", 1},
        {"1.4.2", "2026-09-07", 3},
        {"1.4.1", "2026-09-05", 1},
        {"1.4.0", "2026-09-05", 1},
        {"1.3.5", "2026-09-05", 2},
        {"1.3.4", "2026-09-05", 1},
        {"1.3.3", "2026-09-04", 1},
        {"1.3.2", "2026-09-04", 1},
        {"1.3.1", "2026-09-03", 24},
        {"1.2.23", "2026-09-03", 2},
        {"1.2.22", "2026-09-03", 1},
        {"1.2.21", "2026-09-03", 6},
        {"1.2.20", "2026-09-03", 2},
        {"1.2.19", "2026-09-03", 5},
        {"1.2.18", "2026-09-03", 3},
        {"1.2.17", "2026-09-03", 4},
        {"1.2.16", "2026-09-03", 1},
        {"1.2.15", "2026-09-02", 3},
        {"1.2.14", "2026-09-02", 2},
        {"1.2.13", "2026-09-02", 1},
        {"1.2.12", "2026-09-02", 3},
        {"1.2.11", "2026-09-02", 4},
        {"1.2.10", "2026-09-02", 3},
        {"1.2.9", "2026-09-02", 2},
        {"1.2.8", "2026-09-02", 1},
        {"1.2.7", "2026-09-02", 1},
        {"1.2.6", "2026-09-02", 2},
        {"1.2.5", "2026-09-02", 3},
        {"1.2.4", "2026-09-01", 1},
        {"1.2.3", "2026-09-01", 2},
        {"1.2.2", "2026-09-01", 1},
        {"1.2.1", "2026-09-01", 1},
        {"1.2.0", "2026-09-01", 3},
        {"1.1.1", "2026-09-01", 1},
        {"1.1.0", "2026-09-01", 2},
        {"1.0.2", "2026-09-01", 4},
        {"1.0.1", "2026-09-01", 1},
        {"1.0.0", "2026-08-31", 1},
    };
    const QList<ReleaseNote>& notes = ReleaseNotesData::all();
    ASSERT_EQ(notes.size(), qsizetype(std::size(rows)));
    qsizetype total = 0;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(rows[i].version);
        EXPECT_EQ(notes[i].version, rows[i].version);
        EXPECT_EQ(notes[i].date, rows[i].date);
        EXPECT_EQ(notes[i].items.size(), rows[i].lines);
        total += notes[i].items.size();
    }
    EXPECT_EQ(total, 153);
}

TEST(ReleaseNotesData, VersionsAreUniqueDatesNeverIncreaseAndEveryLineIsJapanese)
{
    const QList<ReleaseNote>& notes = ReleaseNotesData::all();
    EXPECT_EQ(&notes, &ReleaseNotesData::all()) << "built once";
    const QRegularExpression japanese(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]"));
    QSet<QString> versions;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const ReleaseNote& note = notes[i];
        EXPECT_FALSE(versions.contains(note.version)) << note.version.toStdString();
        versions.insert(note.version);
        EXPECT_TRUE(QDate::fromString(note.date, Qt::ISODate).isValid())
            << note.version.toStdString();
        if (i > 0) {
            EXPECT_LE(note.date, notes[i - 1].date) << note.version.toStdString();
        }
        for (const QString& item : note.items) {
            EXPECT_TRUE(item.contains(japanese)) << item.toStdString();
            EXPECT_EQ(item, item.trimmed()) << item.toStdString();
        }
    }
}

// The program writes "ウインドウ" everywhere; the notes say it the same way.
TEST(ReleaseNotesData, WindowIsSpelledAsEverywhereElse)
{
    for (const ReleaseNote& note : ReleaseNotesData::all()) {
        for (const QString& item : note.items)
            EXPECT_FALSE(item.contains(QStringLiteral("ウィンドウ"))) << item.toStdString();
    }
}
