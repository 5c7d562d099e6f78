// A theme picture asked for again (as every redraw of the background and the stickers does)
// against its first load from disk in the same run: the warm call must cost at most a
// hundredth of the cold one.
#include "Settings/ThemeCatalog.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

#include "BenchTiming.h"
#include "support/AppStateRig.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int rounds = 15;
constexpr int warmCalls = 1000;
constexpr double limitRatio = 0.01;

void setTheme(AppState& state, const QString& theme)
{
    AppConfig config = state.config();
    config.theme = theme;
    state.setConfig(config);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::AppStateRig rig;
    AppState& state = rig.makeQuiet();
    Shell& shell = state.shell();
    const QString paw = ThemeCatalog::defaultID();
    const auto kind = ThemeAssets::Kind::backgroundLight;

    // Cold: an emptied cache ("none" preloads nothing), then the one load alone is timed.
    double cold = 1e9;
    for (int round = 0; round < rounds; ++round) {
        setTheme(state, ThemeCatalog::noneID());
        shell.applyTheme();
        cold = std::min(cold, bench::bestSeconds(1, [&] {
            if (shell.themeImage(paw, kind).isNull())
                std::abort();
        }));
    }

    shell.themeImage(paw, kind);
    const double warm = bench::bestSeconds(rounds, [&] {
        for (int call = 0; call < warmCalls; ++call) {
            if (shell.themeImage(paw, kind).isNull())
                std::abort();
        }
    }) / warmCalls;

    const double ratio = warm / cold;
    const bool ok = ratio <= limitRatio;
    std::printf("%-34s %8.4f ms vs %8.3f ms  ratio %7.4f (target <= %.2f) %s\n",
        "warm theme picture vs cold load", warm * 1000, cold * 1000, ratio, limitRatio,
        ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 1;
}
