#include "Views/FloatingBar/WaveformView.h"

#include "Audio/LevelMeter.h"
#include "Shell/Panels/FloatingBarGeometry.h"
#include "Views/Kit/Style/MumoColors.h"

#include <QPainter>

namespace vocapel {

namespace {

constexpr int frameMilliseconds = 50;

QColor kindColor(FloatingBarGeometry::WaveformKind kind)
{
    switch (kind) {
    case FloatingBarGeometry::WaveformKind::levels:
        return FloatingBarPalette::coral.cgColor();
    case FloatingBarGeometry::WaveformKind::ripple:
        return FloatingBarPalette::blue.cgColor();
    case FloatingBarGeometry::WaveformKind::done:
        return FloatingBarPalette::green.cgColor();
    case FloatingBarGeometry::WaveformKind::dotted:
        break;
    }
    return FloatingBarPalette::gray.cgColor();
}

} // namespace

WaveformView::WaveformView(LevelMeter& meter, Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_meter(&meter)
    , m_clock(std::move(clock))
    , m_timeline(new PhaseTimeline(this, frameMilliseconds))
{
    setFixedSize(96, 28);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&meter, &LevelMeter::levelsChanged, this, qOverload<>(&QWidget::update));
}

void WaveformView::setPhase(const AppPhase& phase)
{
    m_phase = phase;
    m_timeline->follow(phase);
    update();
}

void WaveformView::paintEvent(QPaintEvent*)
{
    using namespace FloatingBarGeometry;
    const QSizeF size = this->size();
    const WaveformKind kind = waveformKind(m_phase);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kindColor(kind), strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);

    if (kind == WaveformKind::dotted) {
        // A pen's dash pattern counts in pen widths.
        pen.setDashPattern({dotLength / strokeWidth, dotGap / strokeWidth});
        painter.setPen(pen);
        painter.drawLine(dottedLine(size));
        return;
    }

    QList<WaveformBar> bars;
    if (kind == WaveformKind::levels)
        bars = m_meter ? levelBars(size, m_meter->levels()) : QList<WaveformBar>{};
    else if (kind == WaveformKind::ripple)
        bars = rippleBars(size, m_clock());
    else
        bars = doneBars(size);
    QList<QLineF> segments;
    segments.reserve(bars.size());
    for (const WaveformBar& bar : bars)
        segments.append(bar.segment(size));
    painter.setPen(pen);
    painter.drawLines(segments);
}

} // namespace vocapel
