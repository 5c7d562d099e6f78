#include "Views/Kit/Controls/StatusDot.h"

#include "Shell/Panels/FloatingBarGeometry.h"
#include "Views/Kit/Style/MumoColors.h"

#include <QPainter>

namespace vocapel {

namespace {

constexpr int dotSize = 9;
constexpr int frameMilliseconds = 33;

} // namespace

StatusDot::StatusDot(Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(std::move(clock))
    , m_timeline(new PhaseTimeline(this, frameMilliseconds))
{
    setFixedSize(dotSize, dotSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusDot::setPhase(const AppPhase& phase)
{
    m_phase = phase;
    m_timeline->follow(phase);
    update();
}

QColor StatusDot::color() const
{
    if (m_phase.is<AppPhase::Recording>() || m_phase.is<AppPhase::Error>())
        return FloatingBarPalette::coral.cgColor();
    if (m_phase.is<AppPhase::Processing>())
        return FloatingBarPalette::blue.cgColor();
    if (m_phase.is<AppPhase::Done>())
        return FloatingBarPalette::green.cgColor();
    return FloatingBarPalette::gray.cgColor();
}

double StatusDot::opacity() const
{
    if (const auto* recording = m_phase.getIf<AppPhase::Recording>())
        return FloatingBarGeometry::statusDotOpacity(m_clock(), recording->startedAt);
    return 1.0;
}

void StatusDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    painter.setOpacity(opacity());
    painter.drawEllipse(QRectF(0, 0, dotSize, dotSize));
}

} // namespace vocapel
