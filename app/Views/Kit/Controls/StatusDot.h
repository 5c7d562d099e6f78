#pragma once

#include "Dictation/AppPhase.h"
#include "Views/FloatingBar/PhaseTimeline.h"

#include <QWidget>
#include <functional>

namespace vocapel {

// The floating bar's 9-point status dot in the phase's colour, pulsing while recording.
// It redraws on its own (at most 30 times a second) only while recording or processing.
class StatusDot : public QWidget {
    Q_OBJECT

public:
    // Seconds since 2001-01-01 UTC.
    using Clock = std::function<double()>;

    explicit StatusDot(Clock clock, QWidget* parent = nullptr);

    void setPhase(const AppPhase& phase);
    bool isTicking() const { return m_timeline->isActive(); }
    QColor color() const;
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Clock m_clock;
    AppPhase m_phase = AppPhase::idle();
    PhaseTimeline* m_timeline;
};

} // namespace vocapel
