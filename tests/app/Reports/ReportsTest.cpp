#include "Reports/Reports.h"

#include "Failures/FailureGuidance.h"
#include "History/History.h"
#include "Settings/CrashReportPolicy.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "fakes/FakeClock.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr quint64 gib = quint64(1) << 30;

// The object alone over the rig's store, history and failure guidance, with its own clock,
// its own log and a sampler the test scripts. The state gives the phase, the status line
// and the level meter.
class ReportsAlone : public ::testing::Test {
protected:
    QStringList log() const { return AppStateRig::logLinesIn(logDir.path()); }
    double seconds(double after) const { return clock.referenceSeconds() + after; }

    AppStateRig rig;
    AppState& state = rig.makeQuiet();
    QTemporaryDir logDir;
    TestClock clock;
    Reports reports{state, rig.store, std::make_shared<AppLogger>(logDir.path()), rig.recorder,
        state.history(), state.failures(), std::make_shared<FakeClock>(clock), rig.errorReport};
    quint64 footprint = 0;
    int samples = 0;
    const Reports::MemorySampler sample = [this] {
        ++samples;
        return std::optional<MemoryFootprintSample>(
            MemoryFootprintSample{footprint, footprint, quint64(3) << 20, 0});
    };
};

TEST_F(ReportsAlone, TheMemoryWatchLogsOncePerWholeGibibyteFirstReached)
{
    clock.advance(2 * 3600 + 5 * 60);
    struct Step {
        double after;
        quint64 footprint;
        // The whole GiB announced; 0 for none.
        int warns;
    };
    const Step steps[] = {
        {0, gib / 2, 0},
        {60, gib + gib / 10, 1},
        {120, gib + gib / 2, 0},
        {180, gib / 3, 0},
        {240, gib + 1, 0},
        {300, 3 * gib, 3},
        {360, 2 * gib, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        const qsizetype logged = log().size();
        footprint = step.footprint;

        reports.watchMemory(seconds(step.after), sample);

        const QStringList lines = log().mid(logged);
        if (step.warns == 0) {
            EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(
            QStringLiteral("mem: WARN crossed %1 GB footprint=").arg(step.warns)))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" uptime=2h05m phase=idle")))
            << lines[0].toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("mem: diag ") + reports.memoryDiagnosticsSummary());
        EXPECT_EQ(reports.memoryStep(), step.warns);
    }
    EXPECT_EQ(samples, 7);
    EXPECT_EQ(reports.memoryStep(), 3);
}

TEST_F(ReportsAlone, TheMemoryWatchSamplesAtMostOnceAMinute)
{
    footprint = 2 * gib;
    reports.watchMemory(seconds(0), sample);
    footprint = 5 * gib;
    reports.watchMemory(seconds(59.9), sample);
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(reports.memoryStep(), 2);
    reports.watchMemory(seconds(60), sample);
    EXPECT_EQ(samples, 2);
    EXPECT_EQ(reports.memoryStep(), 5);
}

TEST_F(ReportsAlone, TheCrashAlertsChoiceIsStoredNormalized)
{
    struct Case {
        const char* chosen;
        const QString& stored;
    };
    const Case cases[] = {
        {"always", CrashReportPolicy::always},
        {"never", CrashReportPolicy::never},
        {" Always", CrashReportPolicy::ask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        reports.applyCrashReportPolicyFromPrompt(QString::fromUtf8(c.chosen));
        EXPECT_EQ(state.config().crashReportPolicy, c.stored);
        EXPECT_EQ(rig.store->loadConfig().crashReportPolicy, c.stored);
    }
    EXPECT_TRUE(log().isEmpty());
}

} // namespace
