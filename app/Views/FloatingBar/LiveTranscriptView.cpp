#include "Views/FloatingBar/LiveTranscriptView.h"

#include "Dictation/DictationSession.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/WrappingTextBlock.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vocapel {

namespace {

constexpr int panelWidth = 400;
constexpr int panelHeight = 120;
constexpr int horizontalPadding = 16;
constexpr int verticalPadding = 10;
constexpr double lineSpacing = 6;

} // namespace

LiveTranscriptView::LiveTranscriptView(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    setFixedSize(panelWidth, panelHeight);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(
        horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    outer->setSpacing(0);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A slim grey indicator that suits the dark body.
    m_scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(176, 169, 181, 140);"
        " border-radius: 3px; min-height: 20px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // The dark body shows through.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    auto* content = new QWidget;
    content->setMinimumHeight(panelHeight - 2 * verticalPadding);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    // Short texts sit at the bottom and grow upwards.
    stack->addStretch(1);
    m_body = new WrappingTextBlock(MumoFont::scaled(*this, 13), lineSpacing);
    m_note = new WrappingTextBlock(MumoFont::scaled(*this, 12), 0);
    stack->addWidget(m_body);
    stack->addWidget(m_note);
    m_scroll->setWidget(content);
    // The scroll area paints the widget it takes; the dark body must show through.
    content->setAutoFillBackground(false);

    connect(&state.dictation(), &DictationSession::liveTranscriptChanged, this, [this] {
        showTranscript();
        scrollToEnd();
    });
    showTranscript();
}

void LiveTranscriptView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FloatingBarPalette::background.cgColor());
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
}

void LiveTranscriptView::showTranscript()
{
    if (!m_state)
        return;
    const LiveTranscript transcript
        = m_state->dictation().liveTranscript().value_or(LiveTranscript());
    const QColor white = FloatingBarPalette::white.cgColor();
    const QColor gray = FloatingBarPalette::gray.cgColor();
    const bool hasNote = transcript.fallbackNote.has_value();
    if (!transcript.final.isEmpty() || !transcript.interim.isEmpty() || hasNote) {
        // The two parts join as they are: any space between them is their own.
        m_body->setRuns({{transcript.displayFinal(), hasNote ? gray : white},
            {transcript.displayInterim(), gray}});
    } else {
        m_body->setRuns({{QStringLiteral("話し始めてください"), gray}});
    }
    m_note->setRuns(
        {{transcript.fallbackNote.value_or(QString()), FloatingBarPalette::coral.cgColor()}});
    m_note->setVisible(hasNote);
}

void LiveTranscriptView::scrollToEnd()
{
    // Lay the new text out now, so the scroll range already covers it.
    if (QLayout* layout = m_scroll->widget()->layout())
        layout->activate();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_scroll, &request);
    QScrollBar* bar = m_scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace vocapel
