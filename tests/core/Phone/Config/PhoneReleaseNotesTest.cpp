// test-labels: phone
#include "Phone/Config/PhoneReleaseNotes.h"

#include "support/QtPrinters.h"

#include <QDate>
#include <gtest/gtest.h>
#include <numeric>

using namespace vocapel;

TEST(PhoneReleaseNotes, ListsSevenNotesNewestFirst)
{
    const QList<PhoneReleaseNote>& notes = PhoneReleaseNotesData::all();
    QStringList versions;
    QList<qsizetype> lineCounts;
    for (const PhoneReleaseNote& note : notes) {
        versions.append(note.version);
        lineCounts.append(note.items.size());
    }
    EXPECT_EQ(
        versions, (QStringList{"1.0.5", "1.0.4", "1.0.3", "1.0.2", "1.0.1", "1.0.0", "0.1.0"}));
    EXPECT_EQ(lineCounts, (QList<qsizetype>{5, 4, 2, 4, 2, 2, 8}));
    EXPECT_EQ(std::accumulate(lineCounts.begin(), lineCounts.end(), qsizetype(0)), 27);

    // Dates are real yyyy-MM-dd days, never rising down the list; 1.0.0 and 0.1.0 share one.
    QDate previous(9999, 12, 31);
    for (const PhoneReleaseNote& note : notes) {
        SCOPED_TRACE(note.version.toStdString());
        const QDate date = QDate::fromString(note.date, u"yyyy-MM-dd");
        ASSERT_TRUE(date.isValid());
        EXPECT_LE(date, previous);
        previous = date;
    }
    EXPECT_EQ(notes[5].date, notes[6].date);
    EXPECT_EQ(notes[0].date, QStringLiteral("2026-11-08"));
}

TEST(PhoneReleaseNotes, KeepsEveryLineAsStored)
{
    const QList<PhoneReleaseNote>& notes = PhoneReleaseNotesData::all();
    for (const PhoneReleaseNote& note : notes) {
        for (qsizetype i = 0; i < note.items.size(); ++i) {
            const QString& line = note.items[i];
            SCOPED_TRACE(line.toStdString());
            EXPECT_FALSE(line.trimmed().isEmpty());
            EXPECT_EQ(line, line.trimmed());
            // Only line 3 of 1.0.2 ends with a full stop.
            EXPECT_EQ(line.endsWith(u'。'), note.version == u"1.0.2" && i == 2);
        }
    }
    EXPECT_EQ(notes[3].items[2],
        QStringLiteral("送信した瞬間に通信が切れて失敗したとき、1秒後に1回だけ自動で送り直すように"
                       "しました。"));
    EXPECT_EQ(notes[6].items.last(), QStringLiteral("はじめてのテスト配布です"));
}
