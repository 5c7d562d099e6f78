#pragma once

#include "Providers/Keys/APIKeyTestResult.h"
#include "Providers/ModelCatalog.h"

#include <QString>

namespace vocapel {

// Checks whether a key works with its provider. Blocks until done; run it on a worker
// thread. Never throws: every failure, the network's included, is an outcome.
class APIKeyTesterProtocol {
public:
    virtual ~APIKeyTesterProtocol() = default;
    virtual APIKeyTestResult test(ModelProvider provider, const QString& apiKey) = 0;
};

} // namespace vocapel
