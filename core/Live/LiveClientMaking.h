#pragma once

#include "Live/LiveTranscribeClientProtocol.h"

#include <QString>
#include <memory>

namespace vocapel {

// Makes the client of one live session.
class LiveClientMaking {
public:
    virtual ~LiveClientMaking() = default;
    // None when no client can be made; may throw with the reason.
    virtual std::shared_ptr<LiveTranscribeClientProtocol> makeClient(
        const QString& apiKey) const = 0;
};

} // namespace vocapel
