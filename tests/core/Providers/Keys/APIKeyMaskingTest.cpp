#include "Providers/Keys/APIKeyMasking.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(APIKeyMasking, MaskedShowsTheFirstFourCharactersAndBullets)
{
    EXPECT_EQ(APIKeyMasking::masked(QStringLiteral("AIzaSyA-1234")), QStringLiteral("AIza••••"));
    EXPECT_EQ(APIKeyMasking::masked(QStringLiteral("abc")), QStringLiteral("abc••••"));
    // Characters as the user sees them: a flag is one.
    EXPECT_EQ(APIKeyMasking::masked(QStringLiteral("🇯🇵ab🇯🇵cd")), QStringLiteral("🇯🇵ab🇯🇵••••"));
}

TEST(APIKeyMasking, RedactedMasksTheKeyInUseAndEveryKeyItem)
{
    const QString key = QStringLiteral("AIza k+y/=&?é");
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"quoted as it is", "API key not valid: " + key + ". " + key,
            QStringLiteral("API key not valid: AIza••••. AIza••••")},
        {"quoted percent-encoded", QStringLiteral("/models/m?key=AIza%20k%2By%2F%3D%26%3F%C3%A9"),
            QStringLiteral("/models/m?key=AIza••••")},
        {"quoted in a key item, blanks and all", "?key=" + key + "&alt=json",
            QStringLiteral("?key=AIza••••&alt=json")},
        {"another key in an address", QStringLiteral("?alt=sse&key=AIzaOTHER-9&x=1"),
            QStringLiteral("?alt=sse&key=AIza••••&x=1")},
        {"another key behind a JSON-escaped ampersand",
            QStringLiteral(R"("url":"https://h/p?a=1\u0026key=AIzaOTHER-9\u0026b=2")"),
            QStringLiteral(R"("url":"https://h/p?a=1\u0026key=AIza••••\u0026b=2")")},
        {"items of other names ending in key",
            QStringLiteral("api_key=sk-abcdef; X-Goog-Api-Key=AIzaZZZZZ"),
            QStringLiteral("api_key=sk-a••••; X-Goog-Api-Key=AIza••••")},
        {"text without a key", QStringLiteral("{\"error\":{\"code\":400}}"),
            QStringLiteral("{\"error\":{\"code\":400}}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString once = APIKeyMasking::redacted(c.text, key);
        EXPECT_EQ(once, c.expected);
        EXPECT_EQ(APIKeyMasking::redacted(once, key), once);
    }
}

TEST(APIKeyMasking, AKeyOfFourCharactersOrFewerIsLeftAsItIs)
{
    // Its masked form would show it whole; replacing it would only garble the text.
    for (const QString& key : {QString(), QStringLiteral("a"), QStringLiteral("abcd")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(APIKeyMasking::redacted(QStringLiteral("a bad abcd"), key),
            QStringLiteral("a bad abcd"));
    }
}
