#include "Views/FloatingBar/PhaseTimeline.h"

#include <QWidget>

namespace vocapel {

PhaseTimeline::PhaseTimeline(QWidget* widget, int milliseconds)
    : QTimer(widget)
{
    setInterval(milliseconds);
    connect(this, &QTimer::timeout, widget, qOverload<>(&QWidget::update));
}

void PhaseTimeline::follow(const AppPhase& phase)
{
    if (phase.isResting())
        stop();
    else if (!isActive())
        start();
}

} // namespace vocapel
