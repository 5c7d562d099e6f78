#pragma once

#include "Dictation/AppPhase.h"

#include <QTimer>

namespace vocapel {

// A redraw timer that runs only while the phase is recording or processing, so a resting
// floating bar costs no redraws.
class PhaseTimeline : public QTimer {
public:
    // Calls `widget->update()` every `milliseconds` while it runs.
    PhaseTimeline(QWidget* widget, int milliseconds);

    // Starts or stops for `phase`.
    void follow(const AppPhase& phase);
};

} // namespace vocapel
