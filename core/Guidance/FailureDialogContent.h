#pragma once

#include "Guidance/BillingEscalationReason.h"
#include "Guidance/TierAssessment.h"
#include "Providers/Gemini/GeminiQuotaDetails.h"
#include "Providers/RecentAPIErrorKind.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <exception>
#include <optional>

namespace vocapel {

// What the failure panel shows for a failed Gemini request: the cause, the provider's
// message, and for failures that may come from a key without billing, a billing block.
struct FailureDialogContent {
    struct Link {
        QString title;
        QUrl url;

        bool operator==(const Link&) const = default;
    };

    // The panel's buttons; the raw value is the button's text.
    enum class Action { history, no, yes, close };

    // One recording keeps failing while others succeed; filled in by the state, not `make`.
    std::optional<QString> recordingHint;
    // A calming hint when recent transcriptions mostly succeed.
    std::optional<QString> tierHint;
    // The billing block carries the free-tier estimate's guidance.
    bool tierGuidance = false;
    QString cause;
    std::optional<QString> googleMessage;
    QString explanation;
    // The history time stamp of the kept recording of the failed request.
    std::optional<QString> failedRecordID;
    // Title and message are both present or both absent.
    std::optional<QString> billingTitle;
    std::optional<QString> billingMessage;
    std::optional<QString> billingDisclaimer;
    // The billing block asks insistently.
    bool escalated = false;
    // The billing block's links; empty without one.
    QList<Link> links;

    // With a kept recording: see it in the history, or answer the billing question;
    // otherwise only close.
    QList<Action> actions() const;

    // The provider's quota details of the error, or its message from a block or an HTTP
    // error body.
    static std::optional<GeminiQuotaDetails> details(const std::exception& error);

    // None for an invalid key or an unknown model, which get no panel.
    static std::optional<FailureDialogContent> make(const RecentAPIErrorKind& kind,
        const std::optional<GeminiQuotaDetails>& quotaDetails,
        const std::optional<QString>& failedRecordID, bool escalated, bool overFreeEstimate,
        bool billingDismissed, const std::optional<BillingEscalationReason>& reason,
        const TierAssessment& assessment, bool strongTier);

    bool operator==(const FailureDialogContent&) const = default;
};

template <> struct RawValues<FailureDialogContent::Action> {
    using Action = FailureDialogContent::Action;
    static constexpr std::array<std::pair<Action, std::u16string_view>, 4> cases{{
        {Action::history, u"履歴を見る"},
        {Action::no, u"いいえ"},
        {Action::yes, u"はい"},
        {Action::close, u"閉じる"},
    }};
};

// The panel shows these two as its default-styled button.
constexpr bool isDefault(FailureDialogContent::Action action)
{
    return action == FailureDialogContent::Action::yes
        || action == FailureDialogContent::Action::close;
}

} // namespace vocapel
