#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/OpenAI/OpenAIHTTPErrorResponse.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {
const std::optional<QString> none;
std::optional<QString> text(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

TEST(GeminiHTTPErrorResponse, ReadsCodeStatusAndMessage)
{
    struct Case {
        const char* name;
        const char* body;
        std::optional<QString> code;
        std::optional<QString> status;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"full body",
            R"({"error":{"code":429,"status":"RESOURCE_EXHAUSTED","message":"Quota exceeded"}})",
            text("429"), text("RESOURCE_EXHAUSTED"), text("Quota exceeded")},
        {"string code", R"({"error":{"code":"403"}})", text("403"), none, none},
        {"true code", R"({"error":{"code":true}})", text("1"), none, none},
        {"false code", R"({"error":{"code":false}})", text("0"), none, none},
        {"fractional code", R"({"error":{"code":429.9}})", text("429"), none, none},
        {"negative code", R"({"error":{"code":-7}})", text("-7"), none, none},
        {"large code", R"({"error":{"code":9007199254740993}})", text("9007199254740993"), none,
            none},
        {"null and object members", R"({"error":{"code":null,"status":{},"message":5}})", none,
            none, none},
        {"error not an object", R"({"error":"bad"})", none, none, none},
        {"array at top", R"([{"error":{"code":1}}])", none, none, none},
        {"not JSON", "<html>502 Bad Gateway</html>", none, none, none},
        {"empty", "", none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString body = QString::fromUtf8(c.body);
        const GeminiHTTPErrorResponse r = GeminiHTTPErrorResponse::parse(418, body);
        EXPECT_EQ(r.httpStatus, 418);
        EXPECT_EQ(r.rawBody, body);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
    }
}

TEST(OpenAIHTTPErrorResponse, ReadsOnlyStringMembers)
{
    struct Case {
        const char* name;
        const char* body;
        std::optional<QString> type;
        std::optional<QString> code;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {"full body",
            R"({"error":{"type":"insufficient_quota","code":"insufficient_quota","message":"You exceeded"}})",
            text("insufficient_quota"), text("insufficient_quota"), text("You exceeded")},
        {"numeric code counts as absent", R"({"error":{"code":401,"message":""}})", none, none,
            text("")},
        {"boolean type", R"({"error":{"type":true}})", none, none, none},
        {"no error member", R"({"message":"x"})", none, none, none},
        {"not JSON", "Bad Gateway", none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString body = QString::fromUtf8(c.body);
        const OpenAIHTTPErrorResponse r = OpenAIHTTPErrorResponse::parse(400, body);
        EXPECT_EQ(r.httpStatus, 400);
        EXPECT_EQ(r.rawBody, body);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.message, c.message);
    }
}
