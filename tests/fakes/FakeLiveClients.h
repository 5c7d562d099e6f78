#pragma once

#include "Live/LiveClientMaking.h"

#include <functional>
#include <utility>

namespace vocapel::test {

// Makes each live client with a function the test sets; none by default.
class FakeLiveClients final : public LiveClientMaking {
public:
    std::shared_ptr<LiveTranscribeClientProtocol> makeClient(const QString& apiKey) const override
    {
        return make ? make(apiKey) : nullptr;
    }

    LiveClientFactory make;
};

} // namespace vocapel::test
