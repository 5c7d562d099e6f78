#include "cli/LiveProbeReporter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace vocapel {
namespace {

class LiveProbeReporterTest : public ::testing::Test {
protected:
    LiveProbeReporter reporter{
        100.0, [this](const QString& line) { lines.append(line); }, [this] { return now; }};
    QStringList lines;
    double now = 100.0;
};

TEST_F(LiveProbeReporterTest, PrintsEachEventWithItsTimeSinceTheStart)
{
    struct Case {
        double at;
        LiveTranscribeEvent event;
        QString line;
    };
    const Case cases[] = {
        {100.0004, LiveSetupComplete{}, "+0.000s setupComplete"},
        {101.25, LiveFinal{"今日は"}, "+1.250s final   「今日は」"},
        // The interim line shows the text as received, confirmed prefix included.
        {101.5, LiveInterim{"今日はいい"}, "+1.500s interim 「今日はいい」"},
        {102.0625, LiveGoAway{}, "+2.062s goAway"},
        {103.0, LiveError{"quota"}, "[エラー] quota"},
        {104.0, LiveDisconnected{"unexpected disconnect"}, "[エラー] unexpected disconnect"},
    };
    for (const Case& c : cases) {
        now = c.at;
        reporter.receive(c.event);
    }
    QStringList expected;
    for (const Case& c : cases)
        expected.append(c.line);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(reporter.counts(), (std::pair<qint64, qint64>{1, 1}));
    EXPECT_TRUE(reporter.goAwayReceived());
    EXPECT_EQ(reporter.assembledText(), QString("今日はいい"));
}

TEST_F(LiveProbeReporterTest, ErrorsAndDisconnectsKeepTheLatestMessageWithoutCounting)
{
    EXPECT_EQ(reporter.errorMessage(), std::nullopt);
    reporter.receive(LiveError{"first"});
    EXPECT_EQ(reporter.errorMessage(), std::optional<QString>("first"));
    reporter.receive(LiveDisconnected{"audio send failed"});
    EXPECT_EQ(reporter.errorMessage(), std::optional<QString>("audio send failed"));
    EXPECT_EQ(reporter.counts(), (std::pair<qint64, qint64>{0, 0}));
    EXPECT_FALSE(reporter.goAwayReceived());
}

TEST_F(LiveProbeReporterTest, AssembledTextKeepsAnUnconfirmedTail)
{
    reporter.receive(LiveInterim{"途中"});
    reporter.receive(LiveInterim{" 途中まで "});
    EXPECT_EQ(reporter.assembledText(), QString("途中まで"));
    EXPECT_EQ(reporter.interimCount(), 2);
    EXPECT_EQ(reporter.finalCount(), 0);
}

} // namespace
} // namespace vocapel
