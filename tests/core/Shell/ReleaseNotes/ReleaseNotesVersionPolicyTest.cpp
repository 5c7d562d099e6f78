#include "Shell/ReleaseNotes/ReleaseNotesVersionPolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(ReleaseNotesVersionPolicy, TheBundlesVersionElseTheFallbackElseADash)
{
    struct Case {
        const char* name;
        std::optional<QString> bundle;
        std::optional<QString> fallback;
        QString expected;
    };
    const Case cases[] = {
        {"the bundle's whatever the table says", "1.9.0", "1.8.13", "1.9.0"},
        {"empty bundle version", "", "1.8.13", "1.8.13"},
        {"no bundle version", std::nullopt, "1.8.13", "1.8.13"},
        {"neither", std::nullopt, std::nullopt, "-"},
        {"an empty fallback is kept", "", "", ""},
        {"an empty fallback without a bundle version", std::nullopt, "", ""},
        {"a bundle version without a fallback", "0.1.0", std::nullopt, "0.1.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReleaseNotesVersionPolicy::currentVersion(c.bundle, c.fallback), c.expected)
            << c.name;
}

TEST(ReleaseNotesVersionPolicy, TheFallbackIsTheNewestReleaseNote)
{
    EXPECT_EQ(ReleaseNotesVersionPolicy::newestNoteVersion(), QStringLiteral("1.8.13"));
}
