#pragma once

#include <optional>

namespace vocapel::test {

// The kind of the `Error` a call throws; none when it returns normally. Other exceptions
// pass through and fail the test.
template <typename Error, typename F> std::optional<typename Error::Kind> caseErrorOf(F&& call)
{
    try {
        call();
    } catch (const Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

} // namespace vocapel::test
