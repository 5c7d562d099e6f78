#include "Providers/Keys/APIKeyLinks.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(APIKeyLinks, KeyPagesAreSecureAndTheirDisplayDropsOnlyTheScheme)
{
    struct Case {
        const char* name;
        QString address;
        QUrl url;
        QString display;
    };
    const Case cases[] = {
        {"gemini", APIKeyLinks::issuePageURLString(), APIKeyLinks::issuePageURL(),
            APIKeyLinks::issuePageDisplay()},
        {"openai", APIKeyLinks::openAIIssuePageURLString(), APIKeyLinks::openAIIssuePageURL(),
            APIKeyLinks::openAIIssuePageDisplay()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.url.isValid());
        EXPECT_EQ(c.url.scheme(), "https");
        EXPECT_EQ(c.url.path(), "/api-keys");
        EXPECT_EQ(c.url.toString(), c.address);
        EXPECT_EQ(QStringLiteral("https://") + c.display, c.address);
    }
    EXPECT_NE(APIKeyLinks::issuePageURL().host(), APIKeyLinks::openAIIssuePageURL().host());
    EXPECT_EQ(APIKeyLinks::openAIPricingURL().scheme(), "https");
    EXPECT_EQ(APIKeyLinks::openAIPricingURL().path(), "/api/pricing/");
    EXPECT_EQ(APIKeyLinks::bannerLabel(), APIKeyLinks::issuePageDisplay() + " で発行");
    EXPECT_EQ(APIKeyLinks::settingsLabel(), "APIキーの発行はこちら");
}
