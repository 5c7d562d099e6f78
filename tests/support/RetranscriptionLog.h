#pragma once

#include "State/AppState.h"
#include "Transcription/Retranscription.h"

#include <QStringList>

namespace vocapel::test {

// Each retranscription the state is asked for, as "<id> paste|copy[ reopen]".
class RetranscriptionLog {
public:
    explicit RetranscriptionLog(AppState& state)
    {
        QObject::connect(&state.retranscription(), &Retranscription::retranscriptionRequested,
            &state, [this](const QString& id, RetranscriptionDelivery delivery, bool reopen) {
                requests.append(id
                    + (delivery == RetranscriptionDelivery::paste ? QStringLiteral(" paste")
                                                                  : QStringLiteral(" copy"))
                    + (reopen ? QStringLiteral(" reopen") : QString()));
            });
    }

    QStringList requests;
};

} // namespace vocapel::test
