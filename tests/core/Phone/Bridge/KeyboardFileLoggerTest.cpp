// test-labels: phone
#include "Phone/Bridge/KeyboardFileLogger.h"

#include "support/QtPrinters.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFuture>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace Qt::StringLiterals;

namespace {

class KeyboardFileLoggerTest : public test::TempDataDir {
protected:
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }

    static QDateTime at(int hour, int minute, int second, int ms)
    {
        return QDateTime(QDate(2026, 3, 5), QTime(hour, minute, second, ms));
    }

    // Numbered lines of varying length, `size` bytes in all, ending with a line feed.
    static QByteArray numberedLines(qsizetype size)
    {
        QByteArray text;
        for (int i = 0; text.size() < size; ++i)
            text += "line " + QByteArray::number(i) + ' ' + QByteArray(i % 97, 'x') + '\n';
        text.truncate(size - 1);
        return text + '\n';
    }

    // What cutting back keeps of `content`: the lines that begin within its last
    // `retained` bytes.
    static QByteArray wholeLinesOfTail(const QByteArray& content, qsizetype retained)
    {
        const QByteArray last = content.right(retained + 1);
        const qsizetype feed = last.indexOf('\n');
        return feed < 0 ? QByteArray() : last.sliced(feed + 1);
    }
};

const QRegularExpression linePattern(
    u"^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} (.*)$"_s);

} // namespace

TEST_F(KeyboardFileLoggerTest, LimitsAreBroughtIntoOrder)
{
    struct Case {
        qint64 max, retained, expectedMax, expectedRetained;
    };
    const Case cases[] = {
        {0, 0, 1, 1},
        {100, 500, 100, 100},
        {500, 100, 500, 100},
        {-5, 3, 1, 1},
        {10, -7, 10, 1},
    };
    for (const Case& c : cases) {
        const KeyboardFileLogger logger(url(u"log.txt"_s), c.max, c.retained);
        EXPECT_EQ(logger.maxBytes(), c.expectedMax);
        EXPECT_EQ(logger.retainedBytes(), c.expectedRetained);
    }
    const KeyboardFileLogger defaults(url(u"log.txt"_s));
    EXPECT_EQ(defaults.maxBytes(), 262144);
    EXPECT_EQ(defaults.retainedBytes(), 131072);
    EXPECT_EQ(defaults.url(), url(u"log.txt"_s));
}

TEST_F(KeyboardFileLoggerTest, EachCallWritesOneStampedLine)
{
    const KeyboardFileLogger logger(url(u"deep/folder/log.txt"_s));
    logger.append(u"first\r\nsecond"_s, at(9, 5, 7, 42));
    logger.append(u"a\rb\nc 日本語"_s, at(23, 59, 59, 999));
    logger.append(QString(), at(0, 0, 0, 0));
    EXPECT_EQ(readFile(u"deep/folder/log.txt"_s),
        QByteArray("2026-03-05 09:05:07.042 first  second\n"
                   "2026-03-05 23:59:59.999 a b c 日本語\n"
                   "2026-03-05 00:00:00.000 \n"));
}

TEST_F(KeyboardFileLoggerTest, ALongFileIsCutToItsNewestWholeLines)
{
    const QDateTime moment = at(9, 5, 7, 42);
    const QByteArray newLine = "2026-03-05 09:05:07.042 new\n";
    struct Case {
        const char* name;
        QByteArray content;
        qint64 max, retained;
        QByteArray kept;
    };
    const QByteArray big = numberedLines(300000);
    // The byte before the last ten is a line feed: exactly ten bytes stay.
    const QByteArray aligned = QByteArray(20, 'a') + '\n' + "123456789\n";
    const Case cases[] = {
        {"300000 bytes", big, 262144, 131072, wholeLinesOfTail(big, 131072)},
        {"no line feed in the tail", QByteArray(20, 'a') + '\n' + QByteArray(30, 'b'), 40, 10,
            QByteArray()},
        {"feed just before the tail", aligned, 25, 10, "123456789\n"},
        {"at the limit: untouched", QByteArray(40, 'c'), 40, 10, QByteArray(40, 'c')},
    };
    for (const Case& c : cases) {
        writeFile(u"log.txt"_s, c.content);
        KeyboardFileLogger(url(u"log.txt"_s), c.max, c.retained).append(u"new"_s, moment);
        const QByteArray written = readFile(u"log.txt"_s);
        EXPECT_EQ(written, c.kept + newLine) << c.name;
    }
    EXPECT_LE(wholeLinesOfTail(big, 131072).size(), 131072);
    EXPECT_GT(wholeLinesOfTail(big, 131072).size(), 131072 - 200);
    EXPECT_TRUE(wholeLinesOfTail(big, 131072).startsWith("line "));
}

TEST_F(KeyboardFileLoggerTest, FailuresAreQuiet)
{
    // The parent is a file; the log is a folder.
    writeFile(u"file"_s, "x");
    KeyboardFileLogger(url(u"file/log.txt"_s)).append(u"lost"_s, at(1, 2, 3, 4));
    EXPECT_EQ(readFile(u"file"_s), QByteArray("x"));
    QDir().mkpath(path(u"folder.log"_s));
    KeyboardFileLogger(url(u"folder.log"_s)).append(u"lost"_s, at(1, 2, 3, 4));
    EXPECT_TRUE(QFileInfo(path(u"folder.log"_s)).isDir());
    KeyboardFileLogger(QUrl()).append(u"lost"_s, at(1, 2, 3, 4));
}

TEST_F(KeyboardFileLoggerTest, ConcurrentLoggersNeverTearALine)
{
    // Two loggers of one file with small limits, so cutting back runs all the time.
    const KeyboardFileLogger first(url(u"log.txt"_s), 2000, 1000);
    const KeyboardFileLogger second(url(u"log.txt"_s), 2000, 1000);
    QList<QFuture<void>> runs;
    for (int thread = 0; thread < 6; ++thread) {
        runs.append(QtConcurrent::run([&, thread] {
            const KeyboardFileLogger& logger = thread % 2 ? first : second;
            for (int i = 0; i < 200; ++i)
                logger.append(u"thread %1 entry %2 end"_s.arg(thread).arg(i), at(12, 0, 0, 0));
        }));
    }
    for (QFuture<void>& run : runs)
        run.waitForFinished();
    const QByteArray content = readFile(u"log.txt"_s);
    ASSERT_TRUE(content.endsWith('\n'));
    EXPECT_LE(content.size(), 2000 + 64);
    const QList<QByteArray> lines = content.chopped(1).split('\n');
    EXPECT_GT(lines.size(), 10);
    const QRegularExpression message(u"^thread \\d entry \\d+ end$"_s);
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch match = linePattern.match(QString::fromUtf8(line));
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_TRUE(message.match(match.captured(1)).hasMatch()) << line.toStdString();
    }
}
