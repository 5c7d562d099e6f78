#include "AppState.h"

namespace vocapel {

void AppState::retryFailedTranscription(
    const QString& recordID, RetranscriptionDelivery delivery, bool reopenFailureDialogOnFailure)
{
    emit retranscriptionRequested(recordID, delivery, reopenFailureDialogOnFailure);
}

} // namespace vocapel
