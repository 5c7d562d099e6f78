#pragma once

#include "Guidance/RecentAPIErrorCardContent.h"
#include "History/HistoryRecord.h"
#include "Views/Home/WarningStripeCard.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;

namespace vocapel {

class AppState;
class ErrorReportControls;
class HTTPSession;
class MumoButton;
class MumoText;

// The card of the last failed request: what went wrong and the provider's own words, an
// offer to transcribe the kept recording again (the text goes to the clipboard), buttons
// for what helps, and the error report. The provider's texts are drawn as plain text.
class RecentAPIErrorCard : public WarningStripeCard {
    Q_OBJECT

public:
    // `session`: the program's HTTP session, for the error report.
    RecentAPIErrorCard(AppState& state, const RecentAPIErrorCardContent& content,
        std::function<void()> onOpenSettings, std::function<void()> onDismiss,
        std::shared_ptr<HTTPSession> session, QWidget* parent = nullptr);

    static QString googleMessagePrefix();
    static QString offerText();
    static QString retryTitle(bool retranscribing);

    // The record of the failed request while its recording file is still there.
    std::optional<HistoryRecord> failedRecording() const;

    QAbstractButton* dismissButton() const { return m_dismiss; }
    // Null without a provider message.
    QLabel* googleMessage() const { return m_googleMessage; }
    MumoText* quotaLine() const { return m_quota; }
    // The offer's text and button: hidden while there is nothing to transcribe again.
    MumoText* offer() const { return m_offerText; }
    MumoButton* retryButton() const { return m_retryButton; }
    // The action column; null when the failure has no actions.
    QWidget* actionColumn() const { return m_actions; }
    ErrorReportControls* reportControls() const { return m_report; }

    // Reads the record, the file and the retranscription again.
    void refreshOffer();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The colours of the controls that are not drawn by the kit, for the window's appearance.
    void applyColors();
    void addActions(const QList<RecentAPIErrorCardAction>& actions);

    QPointer<AppState> m_state;
    std::function<void()> m_onOpenSettings;
    QAbstractButton* m_dismiss = nullptr;
    QLabel* m_googleMessage = nullptr;
    MumoText* m_quota = nullptr;
    MumoText* m_offerText = nullptr;
    MumoButton* m_retryButton = nullptr;
    QWidget* m_actions = nullptr;
    ErrorReportControls* m_report = nullptr;
    // The record the offer stands for, when shown.
    std::optional<QString> m_offeredTimestamp;
};

} // namespace vocapel
