#include "Storage/AppLogger.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace vocapel;

namespace {

class AppLoggerTest : public test::TempDataDir {
protected:
    QByteArray log() const { return readFile(QStringLiteral("vocapel.log")); }
};

TEST_F(AppLoggerTest, FirstMessageCreatesTheFileWithOneStampedLine)
{
    AppLogger logger(dir());
    logger.log(QStringLiteral("recorder: started"));
    const QByteArray bytes = log();
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d recorder: started\\n$"))
                    .match(QString::fromUtf8(bytes))
                    .hasMatch())
        << bytes.toStdString();
}

TEST_F(AppLoggerTest, FileIsRestartedOnlyWhenLargerThanTheLimit)
{
    struct Case {
        qint64 size;
        bool restarted;
    };
    for (const Case c : {Case{500000, false}, Case{500001, true}}) {
        SCOPED_TRACE(c.size);
        writeFile(QStringLiteral("vocapel.log"), QByteArray(c.size, 'x'));
        AppLogger(dir()).log(QStringLiteral("next"));
        const QByteArray bytes = log();
        EXPECT_EQ(bytes.startsWith("xxxx"), !c.restarted);
        EXPECT_TRUE(bytes.endsWith(" next\n"));
        if (c.restarted) {
            EXPECT_LT(bytes.size(), 100);
        }
    }
}

TEST_F(AppLoggerTest, TailCountsLinesOfMultiLineMessages)
{
    AppLogger logger(dir());
    EXPECT_EQ(logger.tail(10), QString()); // no file yet
    logger.log(QStringLiteral("one"));
    logger.log(QStringLiteral("two\nthree"));
    EXPECT_EQ(logger.tail(0), QString());
    EXPECT_EQ(logger.tail(-1), QString());
    EXPECT_EQ(logger.tail(1), QStringLiteral("three"));
    const QStringList all = logger.tail(200).split(QLatin1Char('\n'));
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all[0].endsWith(QStringLiteral(" one")));
    EXPECT_TRUE(all[1].endsWith(QStringLiteral(" two")));
}

TEST_F(AppLoggerTest, UnwritableDirectoryIsIgnored)
{
    AppLogger logger(path(QStringLiteral("missing/folder")));
    logger.log(QStringLiteral("lost"));
    EXPECT_EQ(logger.tail(5), QString());
}

TEST_F(AppLoggerTest, ConcurrentLoggersNeverBreakALine)
{
    AppLogger first(dir());
    AppLogger second(dir());
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            AppLogger& logger = t % 2 ? first : second;
            for (int i = 0; i < 200; ++i)
                logger.log(QStringLiteral("thread %1 line %2 ").arg(t).arg(i)
                    + QString(60, QLatin1Char('z')));
        });
    }
    for (auto& thread : threads)
        thread.join();
    const QList<QByteArray> lines = log().split('\n');
    ASSERT_EQ(lines.size(), 8 * 200 + 1);
    const QRegularExpression whole(QStringLiteral("^\\S+ \\S+ thread \\d line \\d+ z{60}$"));
    for (int i = 0; i < lines.size() - 1; ++i)
        ASSERT_TRUE(whole.match(QString::fromUtf8(lines[i])).hasMatch()) << lines[i].toStdString();
}

} // namespace
