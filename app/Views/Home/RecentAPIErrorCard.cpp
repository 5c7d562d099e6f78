#include "Views/Home/RecentAPIErrorCard.h"

#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Guidance/FailedRecordingGuidance.h"
#include "History/History.h"
#include "Reports/Reports.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"
#include "Transcription/Retranscription.h"
#include "Views/ErrorReport/ErrorReportControls.h"
#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vocapel {

namespace {

MumoText* wrapped(const QString& text, double points, QWidget* parent,
    const MumoColorToken* color = nullptr, QFont::Weight weight = QFont::Normal)
{
    auto* label = MumoText::make(text, points, parent, color, weight);
    label->setWrapping(true);
    return label;
}

} // namespace

RecentAPIErrorCard::RecentAPIErrorCard(AppState& state, const RecentAPIErrorCardContent& content,
    std::function<void()> onOpenSettings, std::function<void()> onDismiss,
    std::shared_ptr<HTTPSession> session, QWidget* parent)
    : WarningStripeCard(parent)
    , m_state(&state)
    , m_onOpenSettings(std::move(onOpenSettings))
{
    setObjectName(QStringLiteral("recentAPIErrorCard"));

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(wrapped(content.title, 15, this, nullptr, QFont::DemiBold), 1);
    titleRow->addSpacing(8);
    auto* dismiss = new QToolButton(this);
    dismiss->setObjectName(QStringLiteral("dismissRecentAPIError"));
    dismiss->setText(QStringLiteral("✕"));
    dismiss->setToolTip(QStringLiteral("閉じる"));
    dismiss->setAutoRaise(true);
    dismiss->setCursor(Qt::PointingHandCursor);
    connect(dismiss, &QToolButton::clicked, this, [onDismiss = std::move(onDismiss)] {
        if (onDismiss)
            onDismiss();
    });
    m_dismiss = dismiss;
    titleRow->addWidget(dismiss, 0, Qt::AlignTop);
    contentLayout()->addLayout(titleRow);

    contentLayout()->addWidget(wrapped(content.message, 12, this));

    if (content.googleMessage) {
        // The provider's words come from a reply: plain text only, never markup.
        m_googleMessage = new QLabel(googleMessagePrefix() + *content.googleMessage, this);
        m_googleMessage->setObjectName(QStringLiteral("googleMessage"));
        m_googleMessage->setTextFormat(Qt::PlainText);
        m_googleMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_googleMessage->setWordWrap(true);
        m_googleMessage->setFont(MumoFont::scaled(*m_googleMessage, 13));
        contentLayout()->addWidget(m_googleMessage);
    }
    if (content.quotaDetails) {
        m_quota = wrapped(*content.quotaDetails, 12, this);
        m_quota->setObjectName(QStringLiteral("quotaDetails"));
        contentLayout()->addWidget(m_quota);
    }

    m_offerText = wrapped(offerText(), 12, this, &Color::mumoSub);
    m_offerText->setObjectName(QStringLiteral("retranscriptionOffer"));
    contentLayout()->addWidget(m_offerText);
    m_retryButton = new MumoButton(retryTitle(false), AccentButtonStyle{}, this);
    m_retryButton->setObjectName(QStringLiteral("retranscribeFailedRecording"));
    contentLayout()->addWidget(m_retryButton, 0, Qt::AlignLeft);
    connect(m_retryButton, &QAbstractButton::clicked, this, [this] {
        if (m_state && m_offeredTimestamp) {
            m_state->retranscription().retryFailedTranscription(
                *m_offeredTimestamp, RetranscriptionDelivery::copy, false);
        }
    });

    addActions(content.actions);

    m_report = new ErrorReportControls(
        state, state.reports().errorReport(), true, std::move(session), this);
    contentLayout()->addWidget(m_report);

    applyColors();
    refreshOffer();
    // Whether a retranscription may start depends on the session, the file transcription
    // and any other retranscription, so each of them redraws the offer.
    connect(&state.history(), &History::historyChanged, this, &RecentAPIErrorCard::refreshOffer);
    connect(&state.retranscription(), &Retranscription::retranscribingHistoryTimestampChanged, this,
        &RecentAPIErrorCard::refreshOffer);
    connect(&state.dictation(), &DictationSession::phaseChanged, this,
        &RecentAPIErrorCard::refreshOffer);
    connect(&state.dictation(), &DictationSession::busyChanged, this,
        &RecentAPIErrorCard::refreshOffer);
    connect(&state.fileTranscription(), &FileTranscription::isFileTranscriptionProcessingChanged,
        this, &RecentAPIErrorCard::refreshOffer);
    connect(&state.failures(), &FailureGuidance::recentAPIErrorChanged, this,
        &RecentAPIErrorCard::refreshOffer);
}

void RecentAPIErrorCard::changeEvent(QEvent* event)
{
    WarningStripeCard::changeEvent(event);
    // The window's appearance reaches the card as a new palette.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void RecentAPIErrorCard::applyColors()
{
    QPalette dismiss = m_dismiss->palette();
    dismiss.setColor(QPalette::ButtonText, Color::mumoSub.color(*this));
    m_dismiss->setPalette(dismiss);
    if (m_googleMessage) {
        QPalette text = m_googleMessage->palette();
        text.setColor(QPalette::WindowText, Color::mumoText.color(*this));
        m_googleMessage->setPalette(text);
    }
}

QString RecentAPIErrorCard::googleMessagePrefix()
{
    return QStringLiteral("Google からのメッセージ:\n");
}

QString RecentAPIErrorCard::offerText()
{
    return QStringLiteral("録音は履歴に残っています。下のボタンでもう一度文字起こしできます（結果は"
                          "クリップボードにコピーされます）");
}

QString RecentAPIErrorCard::retryTitle(bool retranscribing)
{
    return retranscribing ? QStringLiteral("再文字起こし中…")
                          : QStringLiteral("もう一度文字起こし");
}

std::optional<HistoryRecord> RecentAPIErrorCard::failedRecording() const
{
    if (!m_state)
        return std::nullopt;
    const std::optional<RecentAPIError>& error = m_state->failures().recentAPIError();
    if (!error || !error->failedRecordTimestamp)
        return std::nullopt;
    for (const HistoryRecord& record : m_state->history().history()) {
        if (record.ts != *error->failedRecordTimestamp)
            continue;
        // The file is looked for at every redraw: it may have gone since the history was read.
        if (!m_state->history().existingRecordingURL(record))
            return std::nullopt;
        return record;
    }
    return std::nullopt;
}

void RecentAPIErrorCard::refreshOffer()
{
    const std::optional<HistoryRecord> record = failedRecording();
    const bool offered = record && FailedRecordingGuidance::hint(record).has_value();
    m_offeredTimestamp = offered ? std::optional<QString>(record->ts) : std::nullopt;
    m_offerText->setVisible(offered);
    m_retryButton->setVisible(offered);
    if (!offered)
        return;
    const Retranscription& retranscription = m_state->retranscription();
    m_retryButton->setText(
        retryTitle(retranscription.retranscribingHistoryTimestamp() == record->ts));
    m_retryButton->setEnabled(retranscription.canRetranscribe(*record));
}

void RecentAPIErrorCard::addActions(const QList<RecentAPIErrorCardAction>& actions)
{
    if (actions.isEmpty())
        return;
    m_actions = new QWidget(this);
    m_actions->setObjectName(QStringLiteral("recentAPIErrorActions"));
    auto* column = new QVBoxLayout(m_actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const RecentAPIErrorCardAction& action : actions) {
        if (action.type == RecentAPIErrorCardAction::Type::openSettings) {
            auto* button = new MumoButton(action.title, AccentButtonStyle{}, m_actions);
            connect(button, &QAbstractButton::clicked, this, [this] {
                if (m_onOpenSettings)
                    m_onOpenSettings();
            });
            column->addWidget(button, 0, Qt::AlignLeft);
        } else {
            column->addWidget(new MumoLinkButton(action.title, action.destination, {}, m_actions),
                0, Qt::AlignLeft);
        }
    }
    contentLayout()->addWidget(m_actions);
}

} // namespace vocapel
