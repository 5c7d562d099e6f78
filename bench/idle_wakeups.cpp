// Wake-ups of the main thread while a started state rests: the state over the tests' fakes
// (no X, no audio) with the ticker the desktop program runs, left alone once its launch has
// settled. A wake-up is a voluntary context switch of the main thread: each time its event
// loop sleeps and is woken. Target: 0 per second beyond the bare event loop, measured in
// the same run, as is a 50 ms timer for scale.
// Usage: idle_wakeups [seconds per measurement, default 10]
#include "Dictation/DictationSession.h"
#include "Launch/DesktopLaunch.h"
#include "State/StateTicker.h"

#include "support/AppStateRig.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace vocapel;
using namespace vocapel::test;

namespace {

long long mainThreadWakeUps()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return -1;
}

// Wake-ups per second of the main thread's event loop left to itself for `seconds`.
double wakeUpsPerSecond(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const long long before = mainThreadWakeUps();
    loop.exec();
    return double(mainThreadWakeUps() - before) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    if (mainThreadWakeUps() < 0) {
        std::fprintf(stderr, "idle_wakeups: no context-switch counts in /proc\n");
        return 1;
    }

    const double bare = wakeUpsPerSecond(seconds);
    double timer = 0;
    {
        QTimer tick;
        tick.start(DesktopLaunch::tickPeriod);
        timer = wakeUpsPerSecond(seconds);
    }

    AppStateRig rig;
    AppState& state = rig.make();
    StateTicker ticker(state, DesktopLaunch::tickPeriod);
    state.start();
    if (!QTest::qWaitFor([&] { return !ticker.isTicking(); }, 5000)) {
        std::fprintf(stderr, "idle_wakeups: the state never came to rest\n");
        return 1;
    }
    // Let the launch's own one-off work (queued jobs, first timers) end.
    rig.waitForJobs();
    wakeUpsPerSecond(1);
    const double idle = wakeUpsPerSecond(seconds);
    const double beyond = idle - bare;

    std::printf("idle_wakeups: resting state %.2f /s, bare event loop %.2f /s, "
                "%lld ms timer %.2f /s; beyond the bare loop %.2f /s (target 0)\n",
        idle, bare, qlonglong(DesktopLaunch::tickPeriod.count()), timer, beyond);
    // Less than one wake-up every ten seconds counts as none.
    return beyond < 0.1 ? 0 : 1;
}
