// The free-tier estimate as recomputed on every 50 ms tick: one assessment over a full
// history of 50 outcomes spread over the last week, as a share of the tick's period.
#include "BenchTiming.h"
#include "Guidance/GeminiOutcomeHistory.h"

#include <QTimeZone>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int iterationsPerRound = 20000;
constexpr int rounds = 9;
constexpr double tickMicroseconds = 50000.0;
constexpr double targetShare = 0.001;

} // namespace

int main()
{
    const QDateTime now(QDate(2026, 1, 15), QTime(9, 0), QTimeZone::utc());
    QList<GeminiOutcomeHistory::Outcome> outcomes;
    for (int i = 0; i < GeminiOutcomeHistory::maxOutcomes; ++i)
        outcomes.append({now.addSecs(-qint64(i) * 12000), i % 3 == 0});
    const GeminiOutcomeHistory history(outcomes, std::nullopt, now);
    if (history.outcomes().size() != GeminiOutcomeHistory::maxOutcomes) {
        std::fprintf(stderr, "tier_assessment: the fixture lost outcomes\n");
        return 1;
    }

    long long sink = 0;
    const double seconds = bench::bestSeconds(rounds, [&] {
        for (int i = 0; i < iterationsPerRound; ++i)
            sink += history.assessment(now.addMSecs(i), i).n24h;
    });
    const double perCall = seconds * 1e6 / iterationsPerRound;
    const double share = perCall / tickMicroseconds;
    std::printf("tier_assessment: %d outcomes\n", GeminiOutcomeHistory::maxOutcomes);
    std::printf("  assessment per call %9.3f us\n", perCall);
    std::printf("  share of the 50 ms tick: %.5f %% (target < %.1f %%) %s\n", share * 100.0,
        targetShare * 100.0, share < targetShare ? "OK" : "SLOW");
    std::printf("  (checksum %lld)\n", sink);
    return share < targetShare ? 0 : 2;
}
