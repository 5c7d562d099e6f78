#include "Settings/CrashReportPolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(CrashReportPolicy, KeepsOnlyTheThreeExactValues)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"ask", "ask"},
        {"always", "always"},
        {"never", "never"},
        {"Always", "ask"},
        {"NEVER", "ask"},
        {" ask", "ask"},
        {"never ", "ask"},
        {"", "ask"},
        {"sometimes", "ask"},
        {"ｎｅｖｅｒ", "ask"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CrashReportPolicy::normalized(QString::fromUtf8(c.text)),
            QString::fromUtf8(c.expected));
    }
}
