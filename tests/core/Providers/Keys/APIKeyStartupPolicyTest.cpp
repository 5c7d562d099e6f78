#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(APIKeyStartupPolicy, NormalizedTrimsAndTurnsBlankIntoNone)
{
    struct Case {
        const char* name;
        std::optional<QString> key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"leading spaces, trailing newline", QStringLiteral("  sk-abc123\n"),
            QStringLiteral("sk-abc123")},
        {"windows line end and tab", QStringLiteral("\tAIza456\r\n"), QStringLiteral("AIza456")},
        {"ideographic space", QStringLiteral("\u3000key\u3000"), QStringLiteral("key")},
        {"inner blank kept", QStringLiteral("a b"), QStringLiteral("a b")},
        {"only spaces", QStringLiteral("   "), std::nullopt},
        {"only newlines", QStringLiteral("\n\n"), std::nullopt},
        {"empty", QString(), std::nullopt},
        {"absent", std::nullopt, std::nullopt},
        {"header break inside", QStringLiteral("sk-abc\r\nX-Injected: yes\n"), std::nullopt},
        {"line feed inside", QStringLiteral("AIza\n456"), std::nullopt},
        {"tab inside", QStringLiteral("sk\tabc"), std::nullopt},
        {"NUL inside", QStringLiteral("sk-abc") + QChar(0) + QStringLiteral("x"), std::nullopt},
        {"DEL inside",
            QStringLiteral("sk-\x7f"
                           "abc"),
            std::nullopt},
        {"C1 control inside", QStringLiteral("sk-\u0085abc"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(APIKeyStartupPolicy::normalized(c.key), c.expected);
    }
}

TEST(APIKeyStartupPolicy, PromptsOnlyWithoutAnyKeyAndOnlyOnce)
{
    for (const bool gemini : {false, true}) {
        for (const bool openAI : {false, true}) {
            for (const bool shown : {false, true}) {
                SCOPED_TRACE(testing::Message() << gemini << openAI << shown);
                EXPECT_EQ(APIKeyStartupPolicy::shouldPromptForInitialKey(gemini, openAI, shown),
                    !gemini && !openAI && !shown);
            }
        }
    }
    EXPECT_EQ(APIKeyStartupPolicy::promptShownDefaultsKey(), "hasShownInitialAPIKeyPrompt");
}
