#include "Util/CrashDetector.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(CrashDetectorScrubbed, ReplacesTheHomeFirstThenTheUserName)
{
    struct Case {
        const char* text;
        const char* home;
        const char* user;
        const char* expected;
    };
    const Case cases[] = {
        {"/Users/alice/Library/x by alice", "/Users/alice", "alice", "~/Library/x by <user>"},
        {"/home/alice/a /home/alice/b", "/home/alice", "alice", "~/a ~/b"},
        {"/home/alice/a by alice", "", "alice", "/home/<user>/a by <user>"},
        {"/home/a/x by a", "/home/a", "a", "~/x by a"},
        {"/home/a/x by a", "", "a", "/home/a/x by a"},
        // Literal and case-sensitive.
        {"Alice /HOME/ALICE alice", "/home/alice", "alice", "Alice /HOME/ALICE <user>"},
        {"a.b a-b", "", "a.b", "<user> a-b"},
        {"nothing to hide", "/home/bob", "bob", "nothing to hide"},
        {"ゆうこ の ゆうこ", "", "ゆうこ", "<user> の <user>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CrashDetector::scrubbed(QString::fromUtf8(c.text), QString::fromUtf8(c.home),
                      QString::fromUtf8(c.user)),
            QString::fromUtf8(c.expected));
    }
}
