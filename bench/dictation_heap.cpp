// Heap growth per dictation: dictations driven through the state over the tests' fakes (no
// X, no audio), from the press to the result shown and back at rest. After a warm-up that
// fills the history to its limit, the heap in use (mallinfo2) must not grow from one
// dictation to the next: target 0 bytes per dictation, within noise. The reference is the
// same loop making and dropping the recording alone, measured in the same run.
// The figure is the program's own: the benchmark runs itself again with the allocator's
// per-thread caches off and one arena (GLIBC_TUNABLES), so no worker thread's cache of freed
// blocks counts as held, and the fakes' call logs are emptied after every dictation.
// Usage: dictation_heap [measured dictations, default 300]
// Under a heap profiler, set GLIBC_TUNABLES yourself (as below) so that it does not run again:
//   GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.arena_max=1 heaptrack
//       build/bench/dictation_heap 300
#include "Dictation/DictationSession.h"
#include "Providers/Gemini/GeminiClientProtocol.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Answers every request with the same text and keeps nothing of it.
class ForgetfulGemini : public GeminiClientProtocol {
public:
    QString generate(
        const QByteArray&, const QString&, const QString&, const QString&, const QString&) override
    {
        return QStringLiteral("今日はいい天気です。");
    }
    QString generate(const QByteArray&, const QString&, const QString&, const QString&,
        const QString&, const GeminiGenerateContext&) override
    {
        return QStringLiteral("今日はいい天気です。");
    }
};

constexpr const char* allocatorTunables = "glibc.malloc.tcache_count=0:glibc.malloc.arena_max=1";

// Runs the benchmark again with the allocator's thread caches off, unless they already are.
void reexecWithoutThreadCaches(char** argv)
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables != nullptr && std::strstr(tunables, "tcache_count") != nullptr)
        return;
    setenv("GLIBC_TUNABLES", allocatorTunables, 1);
    execv("/proc/self/exe", argv);
    std::perror("dictation_heap: running again without thread caches failed");
}

// What the fakes log, so that their lists do not count as the program's.
void forgetFakeLogs(AppStateRig& rig)
{
    rig.muter->calls.clear();
    rig.sound->played.clear();
    rig.recorder->clearStartedUIDs();
    rig.platform.focus.activated.clear();
    rig.platform.focus.sticky.clear();
}

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

bool dictate(AppStateRig& rig, const RecordedAudio& recording)
{
    AppState& state = rig.state();
    if (!rig.startRecording())
        return false;
    rig.recorder->willReturn(recording);
    rig.clock.advance(1);
    state.dictation().handleHotkeyPressed(RecordingMode::dictate(), state.now());
    if (!QTest::qWaitFor([&] { return !state.dictation().isProcessing(); }, 10000))
        return false;
    if (!rig.waitForJobs())
        return false;
    // The result's display time ends; the next press starts afresh.
    rig.clock.advance(5);
    state.tick(state.now());
    forgetFakeLogs(rig);
    return state.dictation().phase().is<AppPhase::Idle>();
}

} // namespace

int main(int argc, char** argv)
{
    reexecWithoutThreadCaches(argv);
    QApplication app(argc, argv);
    const int measured = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    const int warmUp = DataStore::historyLimit + 20;
    const RecordedAudio recording = AppStateRig::tone(1);

    // Reference: the recording made and dropped, nothing else.
    const size_t referenceBefore = heapInUse();
    for (int i = 0; i < measured; ++i) {
        RecordedAudio copy = recording;
        if (copy.audio)
            copy.audio->detach();
        QCoreApplication::processEvents();
    }
    const double reference = (double(heapInUse()) - double(referenceBefore)) / measured;

    AppStateRig rig;
    // The paste lands at once, as a free text field takes it.
    ON_CALL(*rig.paster, paste(::testing::_, ::testing::_, ::testing::_))
        .WillByDefault([](const QString&, bool, std::function<void(PasteResult)> done) {
            QTimer::singleShot(0, [done] { done(PasteResult::pasted); });
        });
    RealServices real;
    real.gemini = std::make_shared<ForgetfulGemini>();
    AppState& state = rig.make(AppConfig::defaults(), real);
    state.start();
    for (int i = 0; i < warmUp; ++i) {
        if (!dictate(rig, recording)) {
            std::fprintf(stderr, "dictation_heap: warm-up dictation %d did not finish: %s\n%s\n", i,
                qPrintable(state.dictation().statusText()),
                qPrintable(rig.logLines().join(QLatin1Char('\n'))));
            return 1;
        }
    }
    const size_t before = heapInUse();
    for (int i = 0; i < measured; ++i) {
        if (!dictate(rig, recording)) {
            std::fprintf(stderr, "dictation_heap: dictation %d did not finish\n", i);
            return 1;
        }
    }
    const size_t after = heapInUse();
    const double perDictation = (double(after) - double(before)) / measured;
    // Noise: a few bytes per dictation from allocator bookkeeping.
    constexpr double noiseBytes = 64;
    std::printf("dictation_heap: %d dictations after %d warm-up: %.1f bytes per dictation "
                "(heap %.2f -> %.2f MiB); reference %.1f bytes; target 0 (noise %.0f)\n",
        measured, warmUp, perDictation, before / 1048576.0, after / 1048576.0, reference,
        noiseBytes);
    // Ends without tearing the state down, so a heap profiler run over the benchmark
    // (heaptrack) reports what the dictations left held as leaks.
    std::fflush(stdout);
    std::_Exit(perDictation - reference <= noiseBytes ? 0 : 1);
}
