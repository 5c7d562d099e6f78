#include "AppState.h"

namespace vocapel {

void AppState::retryFailedTranscription(
    const QString& recordID, RetranscriptionDelivery delivery, bool reopenFailureDialogOnFailure)
{
    emit retranscriptionRequested(recordID, delivery, reopenFailureDialogOnFailure);
}

bool AppState::canRetranscribe(const HistoryRecord&) const
{
    return false;
}

void AppState::performRetranscription(const HistoryRecord&, RetranscriptionDelivery, bool)
{
}

} // namespace vocapel
