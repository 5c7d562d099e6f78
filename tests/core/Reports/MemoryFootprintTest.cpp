#include "Reports/MemoryFootprint.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vocapel;

namespace {

struct BytesCase {
    quint64 bytes;
    const char* expected;
};

TEST(MemoryFootprint, FormatsMebibytesBelowAGibibyteAndGibibytesFromThere)
{
    const BytesCase cases[] = {
        {0, "0 MB"},
        {524'287, "0 MB"},
        {524'288, "1 MB"},
        {1'048'576, "1 MB"},
        {1'073'741'823, "1024 MB"},
        {1'073'741'824, "1.0 GB"},
        {1'610'612'736, "1.5 GB"},
        {1'288'490'189, "1.2 GB"},
        {quint64(100) << 30, "100.0 GB"},
    };
    for (const BytesCase& c : cases)
        EXPECT_EQ(MemoryFootprint::format(c.bytes), QString::fromUtf8(c.expected)) << c.bytes;
}

struct UptimeCase {
    double seconds;
    const char* expected;
};

TEST(MemoryFootprint, FormatsUptimeAsHoursAndTwoDigitMinutes)
{
    const UptimeCase cases[] = {
        {0, "0h00m"},
        {59.9, "0h00m"},
        {3600, "1h00m"},
        {3 * 3600 + 7 * 60 + 59, "3h07m"},
        {100 * 3600, "100h00m"},
        {-5, "0h00m"},
        {std::numeric_limits<double>::quiet_NaN(), "0h00m"},
    };
    for (const UptimeCase& c : cases)
        EXPECT_EQ(MemoryFootprint::formatUptime(c.seconds), QString::fromUtf8(c.expected))
            << c.seconds;
}

TEST(MemoryFootprint, LogLineNamesFootprintPeakAndMallocInUse)
{
    const MemoryFootprintSample sample{
        quint64(300) << 20, quint64(3) << 29, quint64(40) << 20, quint64(90) << 20};
    EXPECT_EQ(MemoryFootprint::logLine(sample),
        QStringLiteral("mem: footprint=300 MB peak=1.5 GB malloc=40 MB"));
}

} // namespace
