#pragma once

#include <QtGlobal>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vocapel::test {

// The cases a display test runs in child processes, by name, each a body for a `Fixture`.
template <typename Fixture>
using ChildCaseList = std::vector<std::pair<const char*, typename Fixture::Body>>;

// Registers one test of `suite` per case, only in the child process the parent starts with
// `variable` set: the parent lists only the cases that start it.
template <typename Fixture>
bool registerChildCases(
    const char* variable, const char* suite, const ChildCaseList<Fixture>& (*cases)())
{
    if (!qEnvironmentVariableIsSet(variable))
        return false;
    for (const auto& [name, body] : cases()) {
        ::testing::RegisterTest(suite, name, nullptr, nullptr, __FILE__, __LINE__,
            [body = body]() -> ::testing::Test* { return new Fixture(body); });
    }
    return true;
}

} // namespace vocapel::test
