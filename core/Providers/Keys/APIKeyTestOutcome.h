#pragma once

#include <QString>

namespace vocapel {

// How a key test ended. The case names are written to the log ("api key test (openai): ok").
enum class APIKeyTestOutcome {
    ok,
    // The key works but its quota is used up for now.
    okRateLimited,
    invalidKey,
    // OpenAI: the key's project may not use one of our models.
    modelUnavailable,
    noPermission,
    serverBusy,
    // No answer arrived (offline, refused, timed out).
    network,
    unknown,
};

// The case name: "ok", "okRateLimited", ... "unknown".
QString toString(APIKeyTestOutcome outcome);

} // namespace vocapel
