#include "Providers/OpenAI/OpenAIOutputCleaner.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

struct Case {
    const char* name;
    QString input;
    QString text;
    std::optional<QString> unwrapped;
};

void expectCleaned(const Case& c)
{
    SCOPED_TRACE(c.name);
    const OpenAIOutputCleaner::Result result = OpenAIOutputCleaner::clean(c.input);
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(result.unwrapped, c.unwrapped);
}

QString ofLength(qsizetype count, const QString& start)
{
    return start + QString(count - start.size(), QChar(u'あ'));
}

} // namespace

TEST(OpenAIOutputCleaner, PlainTextIsOnlyTrimmed)
{
    const Case cases[] = {
        {"blanks and newlines", "  \n今日は晴れです。\n明日も。 \n", "今日は晴れです。\n明日も。",
            {}},
        {"ideographic spaces", "\u3000本文\u3000", "本文", {}},
        {"quote inside text", "彼は「はい」と言った", "彼は「はい」と言った", {}},
        {"empty", "", "", {}},
    };
    for (const Case& c : cases)
        expectCleaned(c);
}

TEST(OpenAIOutputCleaner, RemovesCodeFences)
{
    const Case cases[] = {
        {"fence with language tag around an object", "```json\n{\"text\": \"こんにちは。\"}\n```",
            "こんにちは。", "fence+json"},
        {"fence around text", "```\n一行目\n二行目\n```", "一行目\n二行目", "fence"},
        {"windows line ends stay single", "```\r\n一行目\r\n二行目\r\n```", "一行目\n二行目",
            "fence"},
        {"only a fence", "```\n```", "", "fence"},
        {"fence on one line stays", "```本文```", "```本文```", {}},
    };
    for (const Case& c : cases)
        expectCleaned(c);
}

TEST(OpenAIOutputCleaner, UnwrapsJSONObjects)
{
    const Case cases[] = {
        {"text is preferred to content", R"({"content": "内容", "text": "本文"})", "本文", "json"},
        {"the only string member, whatever its name", R"({"result": "結果", "count": 3})", "結果",
            "json"},
        {"japanese key", R"({"本文": "こんにちは", "note": "x"})", "こんにちは", "json"},
        {"escapes decoded", R"({"text": "一行目\n二行目"})", "一行目\n二行目", "json"},
        {"several strings, none known", R"({"a": "x", "b": "y"})", R"({"a": "x", "b": "y"})", {}},
        {"no string member", R"({"a": 1})", R"({"a": 1})", {}},
        {"cut off inside the value", R"({"text": "途中で切れた文)", "途中で切れた文", "json"},
        {"cut off, known key after another", R"({"id": "1", "final_text": "最後まで)", "最後まで",
            "json"},
        {"cut off under an unknown key falls to the pattern", R"({"answer": "途中)", "途中",
            "json"},
        {"not JSON at all", "{こんにちは}", "こんにちは", "json"},
        {"pattern spans lines", "{\"text\": \"一行目\n二行目", "一行目\n二行目", "json"},
        {"lone brace", "{", "", "json"},
    };
    for (const Case& c : cases)
        expectCleaned(c);
}

TEST(OpenAIOutputCleaner, UnwrapsOneJSONString)
{
    const Case cases[] = {
        {"escaped string", R"("一行目\n\"二行目\"")", "一行目\n\"二行目\"", "json"},
        {"two strings are not one", R"("a", "b")", R"("a", "b")", {}},
        {"single double quote", "\"", "\"", {}},
        {"plain quotes are json too", "\"本文\"", "本文", "json"},
    };
    for (const Case& c : cases)
        expectCleaned(c);
}

TEST(OpenAIOutputCleaner, RemovesOneLayerOfQuotationMarks)
{
    const Case cases[] = {
        {"corner brackets", "「今日は晴れです」", "今日は晴れです", "quotes"},
        {"curly quotes", "“今日は晴れです”", "今日は晴れです", "quotes"},
        {"only one layer", "「「二重」", "「「二重」", {}},
        {"inner opening bracket keeps them", "「A」と「B」", "「A」と「B」", {}},
        {"nested pair is one layer", "“「引用」”", "「引用」", "quotes"},
        {"lone corner bracket", "「", "「", {}},
        {"empty brackets", "「」", "", "quotes"},
        {"inside an object", "```\n{\"text\":\"「本文」\"}\n```", "本文", "fence+json+quotes"},
    };
    for (const Case& c : cases)
        expectCleaned(c);
}

TEST(OpenAIOutputCleaner, DropsAShortAcknowledgementLine)
{
    const Case cases[] = {
        {"acknowledgement and blank lines", "はい、整形しました。\n\n \n本文です。\n\n次の段落。",
            "本文です。\n\n次の段落。", "preamble"},
        {"each word", "かしこまりました\n本文", "本文", "preamble"},
        {"first line of 40 characters", ofLength(40, "以下") + "\n本文", "本文", "preamble"},
        {"first line of 41 characters stays", ofLength(41, "以下") + "\n本文",
            ofLength(41, "以下") + "\n本文", {}},
        {"one line stays", "はい、わかりました", "はい、わかりました", {}},
        {"word not at the start", "ええ、はい\n本文", "ええ、はい\n本文", {}},
        {"after quotes", "「了解です\n本文」", "本文", "quotes+preamble"},
    };
    for (const Case& c : cases)
        expectCleaned(c);
}
