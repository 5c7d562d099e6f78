#include "Util/BugReportSupport.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(BugReportSupportTail, TakesTheLastLinesWithoutFinalNewline)
{
    struct Case {
        const char* text;
        int lines;
        const char* expected;
    };
    const Case cases[] = {
        {"a\nb\nc\n", 200, "a\nb\nc"},
        {"a\nb\nc\n", 2, "b\nc"},
        {"a\nb\nc", 1, "c"},
        {"a\n\nb\n", 2, "\nb"},
        {"a\nb\n", 0, ""},
        {"a\nb\n", -3, ""},
        {"", 5, ""},
        {"\n", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BugReportSupport::tail(QString::fromUtf8(c.text), c.lines),
            QString::fromUtf8(c.expected));
    }
}
