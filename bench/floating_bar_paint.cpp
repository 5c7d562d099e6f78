// One frame of the floating bar while recording (24 level bars, the pulsing dot, both
// buttons) against an idle frame in the same run. The waveform redraws 20 times a
// second, so a recording frame must stay under 1 ms (< 2 % of its 50 ms) and cost at
// most three idle frames.
#include "Dictation/DictationSession.h"
#include "State/AppState.h"
#include "Views/FloatingBar/FloatingBar.h"
#include "Views/FloatingBar/FloatingBarContentView.h"

#include "BenchTiming.h"
#include "support/AppStateRig.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int rounds = 30;
constexpr int framesPerRound = 50;
constexpr double limitSeconds = 0.001;
constexpr double limitRatio = 3.0;

double frameSeconds(QWidget& view, QImage& canvas)
{
    return bench::bestSeconds(rounds, [&] {
        for (int i = 0; i < framesPerRound; ++i) {
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            view.render(&painter);
        }
    }) / framesPerRound;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::AppStateRig rig;
    AppState& state = rig.makeQuiet();
    double now = 789'000'000.0;
    FloatingBarContentView view(state, [&now] { return now += 0.05; });
    view.resize(400, 52);
    QImage canvas(400, 52, QImage::Format_ARGB32_Premultiplied);

    DictationSession& dictation = state.dictation();
    dictation.setStatusText(QStringLiteral("[Super+Space] で録音"));
    dictation.enterPhase(AppPhase::idle());
    const double idle = frameSeconds(view, canvas);

    for (int i = 0; i < 48; ++i)
        dictation.levelMeter().append(float(i % 7) / 6.0f);
    dictation.setStatusText(QStringLiteral("録音中 12s"));
    dictation.setStatusHint(QStringLiteral("もう一度 Super+Space で停止"));
    dictation.enterPhase(AppPhase::recording(RecordingMode::dictate(), 789'000'000.0));
    const double recording = frameSeconds(view, canvas);

    const double ratio = recording / idle;
    const bool ok = recording < limitSeconds && ratio <= limitRatio;
    std::printf("%-34s %8.3f ms vs %8.3f ms  ratio %5.2f (target <= %.1f, < %.0f ms) %s\n",
        "recording frame vs idle frame", recording * 1000, idle * 1000, ratio, limitRatio,
        limitSeconds * 1000, ok ? "ok" : "TOO SLOW");
    return ok ? 0 : 1;
}
