#pragma once

#include "Dictation/AppPhase.h"
#include "Views/FloatingBar/PhaseTimeline.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace vocapel {

class LevelMeter;

// The floating bar's level graph: the newest input levels while recording, a ripple while
// processing, fixed bars when done and a dotted line otherwise, all in one painted frame.
// Every change of the meter's levels redraws it; it also redraws on its own (at most 20
// times a second) while recording or processing.
class WaveformView : public QWidget {
    Q_OBJECT

public:
    // Seconds since 2001-01-01 UTC.
    using Clock = std::function<double()>;

    WaveformView(LevelMeter& meter, Clock clock, QWidget* parent = nullptr);

    void setPhase(const AppPhase& phase);
    bool isTicking() const { return m_timeline->isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<LevelMeter> m_meter;
    Clock m_clock;
    AppPhase m_phase = AppPhase::idle();
    PhaseTimeline* m_timeline;
};

} // namespace vocapel
