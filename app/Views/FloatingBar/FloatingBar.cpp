#include "Views/FloatingBar/FloatingBar.h"

#include "Dictation/DictationSession.h"
#include "Foundation/ReferenceClock.h"
#include "State/AppState.h"
#include "Transcription/Retranscription.h"
#include "Views/FloatingBar/BarTextFit.h"
#include "Views/FloatingBar/FittedTextLabel.h"
#include "Views/FloatingBar/FloatingBarButton.h"
#include "Views/FloatingBar/WaveformView.h"
#include "Views/Kit/Controls/StatusDot.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

constexpr int rowSpacing = 10;
constexpr int rowPadding = 20;
// Texts that fit the 52-point capsule keep this much of it free above and below (their
// lines' own leading keeps the glyphs further in); a taller capsule keeps more.
constexpr int textMargin = 1;
constexpr int grownTextMargin = 8;

FittedTextLabel* lineLabel(QWidget& parent, const MumoRGB& color)
{
    auto* label = new FittedTextLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    // A long text must not widen the column; the label fits it into the column's width.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.cgColor());
    label->setPalette(palette);
    return label;
}

FloatingBarButton* connected(FloatingBarButton* button, FloatingBar::Action action)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

} // namespace

FloatingBar::FloatingBar(AppState& state, Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
{
    if (!clock)
        clock = &ReferenceClock::now;
    setFixedWidth(barWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    m_dot = new StatusDot(clock);
    m_waveform = new WaveformView(state.dictation().levelMeter(), clock);

    auto* column = new QWidget(this);
    column->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    m_status = lineLabel(*column, FloatingBarPalette::white);
    m_hint = lineLabel(*column, FloatingBarPalette::gray);
    m_statusFont = MumoFont::scaled(*m_status, 13);
    m_hintFont = MumoFont::scaled(*m_hint, 12);
    lines->addWidget(m_status);
    lines->addWidget(m_hint);
    connect(m_status, &FittedTextLabel::fitChanged, this, &FloatingBar::showCutNotice);
    connect(m_hint, &FittedTextLabel::fitChanged, this, &FloatingBar::showCutNotice);

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(rowPadding, 0, rowPadding, 0);
    m_row->setSpacing(rowSpacing);
    m_row->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_row->addWidget(m_waveform, 0, Qt::AlignVCenter);
    m_row->addWidget(column, 1, Qt::AlignVCenter);

    connect(&state.dictation(), &DictationSession::phaseChanged, this, &FloatingBar::showPhase);
    connect(
        &state.dictation(), &DictationSession::statusTextChanged, this, &FloatingBar::showTexts);
    connect(&state.dictation(), &DictationSession::statusHintChanged, this, [this] {
        showTexts();
        showButtons();
    });
    connect(&state.dictation(), &DictationSession::floatingBarRetryRecordIDChanged, this,
        &FloatingBar::showButtons);
    showTexts();
    showPhase();
}

FloatingBarButton* FloatingBar::cancelRecordingButton(Action action, QWidget* parent)
{
    return connected(
        new FloatingBarButton(QStringLiteral("✕"), FloatingBarButton::Look::ring, parent),
        std::move(action));
}

FloatingBarButton* FloatingBar::actionButton(const QString& glyph, Action action, QWidget* parent)
{
    return connected(
        new FloatingBarButton(glyph, FloatingBarButton::Look::filled, parent), std::move(action));
}

QList<FloatingBarButton*> FloatingBar::buttons() const
{
    if (!m_buttonGroup)
        return {};
    return m_buttonGroup->findChildren<FloatingBarButton*>();
}

void FloatingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(FloatingBarPalette::background.cgColor());
    const double radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

QSize FloatingBar::sizeHint() const
{
    return {barWidth, m_wantedHeight};
}

QSize FloatingBar::minimumSizeHint() const
{
    return {barWidth, barHeight};
}

int FloatingBar::columnWidth() const
{
    int taken = 2 * rowPadding + m_dot->width() + rowSpacing + m_waveform->width() + rowSpacing;
    if (m_buttonGroup)
        taken += m_buttonGroup->sizeHint().width() + rowSpacing;
    return std::max(0, barWidth - taken);
}

void FloatingBar::fitTexts()
{
    const bool hintShown = m_state && m_state->dictation().statusHint().has_value();
    QList<BarTextFit::Line> lines{{m_status->wholeText(), m_statusFont}};
    if (hintShown)
        lines.append({m_hint->wholeText(), m_hintFont});
    const int width = columnWidth();
    const QList<BarTextFit::Fitted> fitted
        = BarTextFit::fit(lines, width, barHeight - 2 * textMargin);
    const double needed = BarTextFit::stackHeight(fitted);
    int wanted = barHeight;
    if (needed > barHeight - 2 * textMargin)
        wanted = int(std::ceil(needed)) + 2 * grownTextMargin;
    // Never taller than the screen; past that the status text is cut.
    const QScreen* shownOn = screen();
    const int most = shownOn ? std::max(barHeight, shownOn->availableGeometry().height()) : wanted;
    std::optional<int> statusHeight;
    if (wanted > most) {
        wanted = most;
        const double hint = hintShown ? std::ceil(fitted[1].height) : 0.0;
        statusHeight = std::max(0, wanted - 2 * grownTextMargin - int(hint));
    }
    m_status->setFit(fitted[0], statusHeight);
    if (hintShown)
        m_hint->setFit(fitted[1]);
    if (wanted != m_wantedHeight) {
        m_wantedHeight = wanted;
        updateGeometry();
        emit wantedHeightChanged();
    }
}

void FloatingBar::showPhase()
{
    if (!m_state)
        return;
    m_dot->setPhase(m_state->dictation().phase());
    m_waveform->setPhase(m_state->dictation().phase());
    showButtons();
}

void FloatingBar::showTexts()
{
    if (!m_state)
        return;
    m_status->setWholeText(m_state->dictation().statusText());
    const std::optional<QString>& hint = m_state->dictation().statusHint();
    m_hint->setWholeText(hint.value_or(QString()));
    m_hint->setVisible(hint.has_value());
    fitTexts();
    showCutNotice();
}

QStringList FloatingBar::cutLines() const
{
    const bool hintShown = !m_hint->isHidden();
    if (!m_status->isCut() && !(hintShown && m_hint->isCut()))
        return {};
    QStringList lines{m_status->wholeText()};
    if (hintShown)
        lines.append(m_hint->wholeText());
    return lines;
}

// The labels ignore the mouse, so the bar itself answers a hover with the whole texts.
void FloatingBar::showCutNotice()
{
    setToolTip(cutLines().join(QLatin1Char('\n')));
}

FloatingBar::Buttons FloatingBar::wantedButtons() const
{
    const AppPhase& phase = m_state->dictation().phase();
    if (phase.is<AppPhase::Recording>())
        return Buttons::recording;
    if (phase.is<AppPhase::Processing>())
        return Buttons::processing;
    if (phase.is<AppPhase::Error>() && m_state->dictation().floatingBarRetryRecordID()
        && m_state->dictation().statusHint())
        return Buttons::retry;
    return Buttons::none;
}

void FloatingBar::showButtons()
{
    if (!m_state)
        return;
    const Buttons wanted = wantedButtons();
    if (wanted == m_shownButtons)
        return;
    if (m_buttonGroup) {
        m_row->removeWidget(m_buttonGroup);
        // The change may come from a click on one of these buttons.
        m_buttonGroup->hide();
        m_buttonGroup->deleteLater();
        m_buttonGroup = nullptr;
    }
    m_shownButtons = wanted;
    if (wanted != Buttons::none) {
        m_buttonGroup = buildButtons(wanted);
        m_row->addWidget(m_buttonGroup, 0, Qt::AlignVCenter);
    }
    // The column's width changed with the buttons.
    fitTexts();
    if (!m_buttonGroup)
        return;
    // Place and show the buttons at once, so a click that follows hits them.
    m_buttonGroup->show();
    m_row->activate();
}

QWidget* FloatingBar::buildButtons(Buttons set)
{
    auto* group = new QWidget(this);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QPointer<AppState> state = m_state;
    switch (set) {
    case Buttons::recording:
        layout->addWidget(cancelRecordingButton(
            [state] {
                if (state)
                    state->dictation().cancel(false);
            },
            group));
        layout->addWidget(actionButton(
            QStringLiteral("✓"),
            [state] {
                // A click that lands after the phase moved on (the length limit stopped the
                // recording, say) does nothing.
                if (state && state->dictation().phase().is<AppPhase::Recording>())
                    state->dictation().stopAndProcess();
            },
            group));
        break;
    case Buttons::processing:
        layout->addWidget(actionButton(
            QStringLiteral("✕"),
            [state] {
                if (state)
                    state->dictation().cancel(false);
            },
            group));
        break;
    case Buttons::retry: {
        FloatingBarButton* retry = actionButton(
            QStringLiteral("↻"),
            [state] {
                if (!state)
                    return;
                if (const std::optional<QString> id = state->dictation().floatingBarRetryRecordID())
                    state->retranscription().retryFailedTranscription(
                        *id, RetranscriptionDelivery::paste, false);
            },
            group);
        retry->setToolTip(QStringLiteral("もう一度文字起こし"));
        layout->addWidget(retry);
        break;
    }
    case Buttons::none:
        break;
    }
    return group;
}

} // namespace vocapel
