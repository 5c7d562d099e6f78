#pragma once

#include "Services/HTTPSession.h"
#include "support/FuzzSupport.h"

#include <deque>

namespace vocapel::fuzz {

// An HTTP session whose answers come from the fuzzer's bytes, one per request in order.
// A request past the last answer gets an empty 200.
class ScriptedSession final : public HTTPSession {
public:
    // One answer: a status taken from one byte (mostly 200, else a common failure), then
    // the body up to the next NUL.
    void add(FuzzInput& input);

    HttpResult data(const HttpRequest& request) override;

private:
    std::deque<HttpResult> m_answers;
};

} // namespace vocapel::fuzz
