#include "Views/FailurePanel/FailureDialogView.h"

#include "Failures/FailureGuidance.h"
#include "State/AppState.h"
#include "Transcription/Retranscription.h"
#include "Views/FailurePanel/FailurePanelBody.h"
#include "Views/FailurePanel/FailurePanelCountdown.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/MumoPainting.h"
#include "Views/Kit/Text/MumoText.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace vocapel {

namespace {

using Action = FailureDialogContent::Action;

constexpr double stripeWidth = 6;
constexpr int padding = 28;
constexpr int spacing = 18;
constexpr int billingPadding = 14;
constexpr double escalatedTint = 0.12;

const QString keptRecordingTitle = QStringLiteral("録音データは残っています");
const QString keptRecordingMessage
    = QStringLiteral("話した内容は消えていません。同じ録音でもう一度文字起こししますか？（少し時間"
                     "をおくと通ることが多いです）");

// The billing block: the surface, tinted with the accent when the guidance insists, inside
// a 1-point border with 8-point corners.
class BillingBlock : public QWidget {
public:
    BillingBlock(bool escalated, QWidget* parent)
        : QWidget(parent)
        , m_escalated(escalated)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF bounds = rect();
        MumoPainting::fillRounded(painter, bounds, Color::mumoSurface.color(*this));
        if (m_escalated) {
            QColor tint = Color::mumoAccent.color(*this);
            tint.setAlphaF(escalatedTint);
            MumoPainting::fillRounded(painter, bounds, tint);
        }
        MumoPainting::strokeBorder(painter, bounds, *this);
    }

private:
    bool m_escalated;
};

MumoText* wrappingText(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new MumoText(text, parent);
    label->setWrapping(true);
    label->setFont(font);
    label->setColorToken(&Color::mumoText);
    return label;
}

QVBoxLayout* stack(int spacingBetween = 4)
{
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacingBetween);
    return layout;
}

} // namespace

FailureDialogView::FailureDialogView(AppState& state, FailureDialogContent content,
    FailurePanelCountdown& countdown, QWidget* parent)
    : QWidget(parent)
    , m_state(&state)
    , m_content(std::move(content))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(panelWidth);
    const QFont body = MumoFont::system(17);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(spacing);
    column->setSizeConstraint(QLayout::SetNoConstraint);

    // 1. Title, countdown and close.
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* title = new MumoText(QStringLiteral("⚠ 文字起こしに失敗しました"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(MumoFont::system(26, QFont::Bold));
    title->setColorToken(&Color::mumoText);
    header->addWidget(title, 0, Qt::AlignTop);
    // The title keeps its one line; the countdown wraps, right-aligned, when both do not fit.
    title->setMinimumWidth(title->sizeHint().width());
    auto* remaining = new QLabel(countdown.message(), this);
    remaining->setObjectName(QStringLiteral("countdown"));
    remaining->setTextFormat(Qt::PlainText);
    remaining->setWordWrap(true);
    remaining->setAlignment(Qt::AlignRight | Qt::AlignTop);
    remaining->setFont(MumoFont::system(14));
    m_coloredWidgets.append({remaining, &Color::mumoSub});
    connect(&countdown, &FailurePanelCountdown::remainingSecondsChanged, remaining,
        [remaining, &countdown] { remaining->setText(countdown.message()); });
    header->addWidget(remaining, 1, Qt::AlignTop);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("close"));
    close->setText(QStringLiteral("✕"));
    close->setAccessibleName(QStringLiteral("閉じる"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    m_coloredWidgets.append({close, &Color::mumoSub});
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_state)
            m_state->failures().closeFailureDialog();
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // 2-7, between the title and the answers, which stay in view where the panel is cut.
    auto* scroll = new FailurePanelBody(this);
    QWidget* middle = scroll->content();
    auto* middleColumn = static_cast<QVBoxLayout*>(middle->layout());
    middleColumn->setSpacing(spacing);

    // 2-4. Cause and hints.
    middleColumn->addWidget(wrappingText(m_content.cause, body, middle));
    if (m_content.tierHint)
        middleColumn->addWidget(wrappingText(*m_content.tierHint, body, middle));
    if (m_content.recordingHint)
        middleColumn->addWidget(wrappingText(*m_content.recordingHint, body, middle));

    // 5. Explanation and the provider's message, selectable so they can be copied. Plain
    // text: the provider's message must not be read as markup.
    auto* explanation = stack();
    QStringList explanationLines{m_content.explanation};
    if (m_content.googleMessage)
        explanationLines.append(*m_content.googleMessage);
    for (const QString& line : explanationLines) {
        auto* label = new QLabel(line, middle);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFont(MumoFont::system(14));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_coloredWidgets.append({label, &Color::mumoSub});
        explanation->addWidget(label);
    }
    explanation->itemAt(0)->widget()->setObjectName(QStringLiteral("explanation"));
    if (m_content.googleMessage)
        explanation->itemAt(1)->widget()->setObjectName(QStringLiteral("googleMessage"));
    middleColumn->addLayout(explanation);

    // 6. Billing.
    if (m_content.billingTitle && m_content.billingMessage)
        middleColumn->addWidget(billingBlock(middle));

    // 7. The kept recording.
    if (m_content.failedRecordID) {
        auto* note = stack();
        note->addWidget(
            wrappingText(keptRecordingTitle, MumoFont::system(17, QFont::Bold), middle));
        note->addWidget(wrappingText(keptRecordingMessage, body, middle));
        middleColumn->addLayout(note);
    }
    column->addWidget(scroll, 1);

    // 8. Answers, at the right.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    for (Action action : m_content.actions()) {
        QAbstractButton* button = actionButton(action);
        m_actionButtons.append(button);
        buttons->addWidget(button, 0, Qt::AlignVCenter);
    }
    column->addLayout(buttons);

    // 9. Turning the panel off.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    auto* doNotShow = new QCheckBox(QStringLiteral("次から表示しない"), this);
    doNotShow->setObjectName(QStringLiteral("doNotShowAgain"));
    doNotShow->setFont(MumoFont::system(14));
    m_coloredWidgets.append({doNotShow, &Color::mumoText});
    bind(doNotShow, &FailureGuidance::failureDialogDoNotShowAgain,
        &FailureGuidance::setFailureDialogDoNotShowAgain,
        &FailureGuidance::failureDialogDoNotShowAgainChanged);
    bottom->addWidget(doNotShow, 0, Qt::AlignVCenter);
    auto* where = new MumoText(QStringLiteral("設定の「一般」で戻せます"), this);
    where->setFont(MumoFont::system(14));
    where->setColorToken(&Color::mumoSub);
    bottom->addWidget(where, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    column->addLayout(bottom);

    refreshColors();
}

QWidget* FailureDialogView::billingBlock(QWidget* parent)
{
    auto* block = new BillingBlock(m_content.escalated, parent);
    block->setObjectName(QStringLiteral("billingBlock"));
    auto* layout = stack();
    layout->setContentsMargins(billingPadding, billingPadding, billingPadding, billingPadding);
    block->setLayout(layout);
    auto* title = wrappingText(*m_content.billingTitle,
        MumoFont::system(m_content.escalated ? 19 : 17, QFont::Bold), block);
    title->setObjectName(QStringLiteral("billingTitle"));
    layout->addWidget(title);
    layout->addWidget(wrappingText(*m_content.billingMessage, MumoFont::system(17), block));
    if (m_content.billingDisclaimer) {
        auto* disclaimer = wrappingText(*m_content.billingDisclaimer, MumoFont::system(16), block);
        disclaimer->setColorToken(&Color::mumoSub);
        layout->addWidget(disclaimer);
    }
    for (const FailureDialogContent::Link& link : m_content.links) {
        auto* button = new MumoLinkButton(link.title, link.url, {}, block);
        button->setFont(MumoFont::system(17));
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    if (m_content.escalated || m_content.tierGuidance) {
        auto* box = new QCheckBox(QStringLiteral("今後、課金の案内を表示しない"), block);
        box->setObjectName(QStringLiteral("billingDoNotShowAgain"));
        box->setFont(MumoFont::system(17));
        m_coloredWidgets.append({box, &Color::mumoText});
        bind(box, &FailureGuidance::billingGuidanceDoNotShowAgain,
            &FailureGuidance::setBillingGuidanceDoNotShowAgain,
            &FailureGuidance::billingGuidanceDoNotShowAgainChanged);
        layout->addWidget(box);
    }
    return block;
}

QAbstractButton* FailureDialogView::actionButton(Action action)
{
    const QString title = toString(action);
    MumoButton* button = isDefault(action)
        ? new MumoButton(title, AccentButtonStyle{13, 6}, this)
        : new MumoButton(title, SecondaryButtonStyle{13, 6}, this);
    button->setFont(MumoFont::system(17, QFont::DemiBold));
    button->setFixedSize(action == Action::yes ? 180 : 130, 48);
    if (isDefault(action))
        button->setShortcut(QKeySequence(Qt::Key_Return));
    else if (action == Action::no)
        button->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(button, &QAbstractButton::clicked, this, [this, action] {
        if (m_state)
            perform(*m_state, m_content, action);
    });
    return button;
}

void FailureDialogView::perform(AppState& state, const FailureDialogContent& content, Action action)
{
    // Closing may end this view's content; keep what the answer needs.
    const std::optional<QString> recordID = content.failedRecordID;
    switch (action) {
    case Action::history:
        if (recordID)
            state.failures().openFailureDialogHistory(*recordID);
        else
            state.failures().closeFailureDialog();
        return;
    case Action::yes:
        state.failures().closeFailureDialog();
        if (recordID)
            state.retranscription().retryFailedTranscription(
                *recordID, RetranscriptionDelivery::paste, true);
        return;
    case Action::no:
    case Action::close:
        state.failures().closeFailureDialog();
        return;
    }
}

void FailureDialogView::bind(QCheckBox* box, const bool& (FailureGuidance::*read)() const,
    void (FailureGuidance::*write)(const bool&), void (FailureGuidance::*changed)())
{
    box->setChecked((m_state->failures().*read)());
    connect(box, &QCheckBox::toggled, this, [this, write](bool checked) {
        if (m_state)
            (m_state->failures().*write)(checked);
    });
    connect(&m_state->failures(), changed, box, [this, box, read] {
        if (m_state)
            box->setChecked((m_state->failures().*read)());
    });
}

void FailureDialogView::refreshColors()
{
    for (const auto& [widget, token] : m_coloredWidgets) {
        QPalette palette = widget->palette();
        const QColor color = token->color(*this);
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::ButtonText, color);
        palette.setColor(QPalette::Text, color);
        widget->setPalette(palette);
    }
}

bool FailureDialogView::event(QEvent* event)
{
    // The appearance comes from the window, which may change after construction.
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::DynamicPropertyChange:
        refreshColors();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void FailureDialogView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = MumoPainting::roundedRect(rect(), outlineRadius);
    painter.fillPath(outline, Color::mumoSurface.color(*this));
    painter.setClipPath(outline);
    painter.fillRect(QRectF(0, 0, stripeWidth, height()), Color::mumoWarning.color(*this));
}

} // namespace vocapel
