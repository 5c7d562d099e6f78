#include "Providers/OpenAI/OpenAIClient.h"
#include "Net/QtHttpSession.h"
#include "Net/UrlLoadingError.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "support/ErrorTexts.h"
#include "support/LocalHttpServer.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;

namespace {

const QString apiKey = QStringLiteral("sk-proj-SecretKey123");
const QString prompt = QStringLiteral("話し言葉を書き言葉に整えてください");
const QString hint = QStringLiteral("東京都、ボカペル");
const QByteArray audio("\x00\r\xff", 3);

const QByteArray transcriptReply
    = R"({"text":"  えーと今日は晴れ\n ","usage":{"type":"duration","seconds":3}})";
const QString transcript = QStringLiteral("えーと今日は晴れ");

QByteArray chatReply(const QByteArray& content, const QByteArray& finishReason = "stop")
{
    return R"({"choices":[{"index":0,"finish_reason":")" + finishReason
        + R"(","message":{"role":"assistant","content":)" + content
        + R"(}}],"usage":{"prompt_tokens":120,"completion_tokens":8}})";
}

ScriptedReply closedAfterHeaders()
{
    // The peer drops the connection right after the headers: a connection loss.
    ScriptedReply reply = ScriptedReply::json(200, QByteArray(100, 'x'));
    reply.closeAfterBodyBytes = 0;
    return reply;
}

// The OpenAIError the call throws; none when it returns or throws something else.
std::optional<OpenAIError> thrownOpenAIError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const OpenAIError& error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}

class OpenAIClientTest : public testing::Test {
protected:
    OpenAIGenerateResult generate(const QString& model, const QString& mimeType = "audio/m4a",
        const QByteArray& bytes = audio, const QString& transcribeHint = hint)
    {
        return client.generate(bytes, mimeType, prompt, transcribeHint, model, apiKey, context());
    }

    GeminiGenerateContext context(std::stop_token stop = {})
    {
        return GeminiGenerateContext(QStringLiteral("dictate"), 3.24, log.sink(), stop);
    }

    // No line may hold the key, the prompt, the hint or the transcript.
    void expectNothingSecretLogged() const
    {
        for (const QString& line : log.lines()) {
            SCOPED_TRACE(line.toStdString());
            for (const QString& secret : {apiKey, prompt, hint, transcript, QString("晴れ")})
                EXPECT_FALSE(line.contains(secret));
            EXPECT_FALSE(line.contains("127.0.0.1"));
        }
    }

    LocalHttpServer server;
    LogRecorder log;
    OpenAIClient client{std::make_shared<QtHttpSession>(), 50ms, server.origin()};
};

const QString sttSend = QStringLiteral(
    "api send mode=dictate model=gpt-transcribe provider=openai step=stt audioSec=3.2 bytes=3 "
    "ext=m4a");
const QString sttOk = QStringLiteral(
    "api ok mode=dictate model=gpt-transcribe provider=openai step=stt elapsed=E chars=8 "
    "usedSec=3");
const QString formatSend
    = QStringLiteral("api send mode=dictate model=gpt-6-luna provider=openai step=format chars=8");

} // namespace

TEST_F(OpenAIClientTest, TranscribesThenFormatsWithTheChosenModel)
{
    server.enqueue(ScriptedReply::json(200, transcriptReply));
    server.enqueue(ScriptedReply::json(200, chatReply(R"("今日は晴れ。")")));

    EXPECT_EQ(generate("gpt-6-luna"),
        (OpenAIGenerateResult{QStringLiteral("今日は晴れ。"), transcript, std::nullopt}));

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const RecordedRequest& stt = requests[0];
    EXPECT_EQ(stt.method, "POST");
    EXPECT_EQ(stt.path, "/v1/audio/transcriptions");
    EXPECT_EQ(stt.header("Authorization"), "Bearer " + apiKey.toUtf8());
    const QByteArray contentType = stt.header("Content-Type");
    ASSERT_TRUE(contentType.startsWith("multipart/form-data; boundary="));
    const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
    QFile fixture(QStringLiteral(VOCAPEL_FIXTURES_DIR "/openai/transcription-with-hint.multipart"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(stt.body, fixture.readAll().replace("@BOUNDARY@", boundary));

    const RecordedRequest& chat = requests[1];
    EXPECT_EQ(chat.method, "POST");
    EXPECT_EQ(chat.path, "/v1/chat/completions");
    EXPECT_EQ(chat.header("Authorization"), "Bearer " + apiKey.toUtf8());
    EXPECT_EQ(chat.header("Content-Type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(chat.body).object();
    EXPECT_EQ(body.value("model"), "gpt-6-luna");
    EXPECT_EQ(body.value("reasoning_effort"), "none");

    EXPECT_EQ(log.linesWithoutTimings(),
        QStringList({sttSend, sttOk, formatSend,
            "api ok mode=dictate model=gpt-6-luna provider=openai step=format elapsed=E chars=6 "
            "tokens=120/8"}));
    expectNothingSecretLogged();
}

TEST_F(OpenAIClientTest, TranscriptionOnlyModelsSendOneRequest)
{
    struct Case {
        const char* model;
    };
    const Case cases[]
        = {{"gpt-transcribe"}, {" gpt-transcribe\n"}, {"gemini-3.5-transcribe-live"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const qsizetype before = server.requests().size();
        server.enqueue(ScriptedReply::json(200, R"({"text":"そのまま"})"));

        EXPECT_EQ(generate(c.model, "audio/wav", audio, QString()),
            (OpenAIGenerateResult{"そのまま", "そのまま", std::nullopt}));

        const QList<RecordedRequest> requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        // Without a hint: model, response_format and the file, nothing else.
        const QList<RecordedRequest::Part> parts = requests.last().multipartParts();
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[0].name, "model");
        EXPECT_EQ(parts[0].data, "gpt-transcribe");
        EXPECT_EQ(parts[1].name, "response_format");
        EXPECT_EQ(parts[1].data, "json");
        EXPECT_EQ(parts[2].name, "file");
        EXPECT_EQ(parts[2].fileName, "audio.wav");
        EXPECT_EQ(parts[2].contentType, "audio/wav");
        EXPECT_EQ(parts[2].data, audio);
    }
    // The usage figure is "-" when the reply has none.
    EXPECT_TRUE(log.lines().last().endsWith(" chars=4 usedSec=-"));
}

TEST_F(OpenAIClientTest, RefusesBeforeSendingOrLogging)
{
    struct Case {
        const char* name;
        QString mimeType;
        qsizetype bytes;
        OpenAIError error;
    };
    const Case cases[] = {
        {"unknown type", "audio/x-wav", 3, OpenAIError::unsupportedAudioFormat("audio/x-wav")},
        {"type in another case", "Audio/M4A", 3, OpenAIError::unsupportedAudioFormat("Audio/M4A")},
        {"one byte over the limit", "audio/m4a", OpenAIClient::uploadLimit + 1,
            OpenAIError::audioTooLarge(OpenAIClient::uploadLimit + 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes(c.bytes, 'a');
        EXPECT_EQ(thrownOpenAIError([&] { generate("gpt-6-luna", c.mimeType, bytes); }), c.error);
    }
    OpenAIClient unreachable(std::make_shared<QtHttpSession>(), 50ms, QUrl("no origin"));
    EXPECT_EQ(thrownOpenAIError([&] {
        unreachable.generate(audio, "audio/m4a", prompt, hint, "gpt-6-luna", apiKey, context());
    }),
        OpenAIError::invalidURL());

    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(OpenAIClientTest, AKeyThatIsBlankOrHoldsAControlCharacterIsNoKey)
{
    for (const QString& key : {QStringLiteral("sk-abc\r\nX-Injected: yes"),
             QStringLiteral("sk-abc\nX"), QStringLiteral("sk\tabc"), QStringLiteral(" \n ")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(thrownOpenAIError([&] {
            client.generate(audio, "audio/m4a", prompt, hint, "gpt-6-luna", key, context());
        }),
            OpenAIError::missingAPIKey());
    }
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());

    // A key read with its line end goes out as the user meant it, on both steps.
    server.enqueue(ScriptedReply::json(200, transcriptReply));
    server.enqueue(ScriptedReply::json(200, chatReply(R"("今日は晴れ。")")));
    client.generate(audio, "audio/m4a", prompt, hint, "gpt-6-luna", apiKey + "\n", context());
    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    for (const RecordedRequest& request : requests)
        EXPECT_EQ(request.header("Authorization"), "Bearer " + apiKey.toUtf8());
}

TEST_F(OpenAIClientTest, UploadOfExactlyTheLimitIsSent)
{
    server.enqueue(ScriptedReply::json(200, R"({"text":"長い"})"));
    const QByteArray bytes(OpenAIClient::uploadLimit, 'a');
    EXPECT_EQ(generate("gpt-transcribe", "audio/mpeg", bytes).text, "長い");
    ASSERT_EQ(server.requests().size(), 1);
    const QList<RecordedRequest::Part> parts = server.requests()[0].multipartParts();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[3].fileName, "audio.mp3");
    EXPECT_EQ(parts[3].data.size(), OpenAIClient::uploadLimit);
}

TEST_F(OpenAIClientTest, TranscriptionFailuresAreLoggedAndThrown)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        OpenAIError error;
        const char* httpAndCode;
    };
    const QByteArray noKey
        = R"({"error":{"message":"Incorrect API key","type":"invalid_request_error","code":"invalid_api_key"}})";
    const Case cases[] = {
        {"reply without text", ScriptedReply::json(200, R"({"usage":{}})"),
            OpenAIError::invalidResponse(200, R"({"usage":{}})"), "http=200 code=-"},
        {"text not a string", ScriptedReply::json(200, R"({"text":5})"),
            OpenAIError::invalidResponse(200, R"({"text":5})"), "http=200 code=-"},
        {"blank text", ScriptedReply::json(200, R"({"text":" \n\u3000"})"),
            OpenAIError::noTranscript(200, R"({"text":" \n\u3000"})"), "http=200 code=-"},
        {"body not an object", ScriptedReply::json(200, "[1]"),
            OpenAIError::invalidResponse(200, "[1]"), "http=200 code=-"},
        {"rejected key", ScriptedReply::json(401, noKey),
            OpenAIError::response(OpenAIHTTPErrorResponse::parse(401, noKey)),
            "http=401 code=invalid_api_key"},
        {"server error, never retried", ScriptedReply::json(500, "oops"),
            OpenAIError::response(OpenAIHTTPErrorResponse::parse(500, "oops")), "http=500 code=-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype linesBefore = log.lines().size();
        const qsizetype before = server.requests().size();
        server.enqueue(c.reply);

        EXPECT_EQ(thrownOpenAIError([&] { generate("gpt-6-luna"); }), c.error);

        EXPECT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(log.linesWithoutTimings().mid(linesBefore),
            QStringList({sttSend,
                "api fail mode=dictate model=gpt-transcribe provider=openai step=stt elapsed=E "
                    + QString::fromUtf8(c.httpAndCode)}));
    }
}

TEST_F(OpenAIClientTest, FormattingFailuresFallBackToTheTranscript)
{
    struct Case {
        const char* name;
        ScriptedReply reply;
        QString reason;
    };
    const Case cases[] = {
        {"rate limited",
            ScriptedReply::json(429,
                R"({"error":{"message":"Rate limit reached","type":"requests","code":"rate_limit_exceeded"}})"),
            "http=429 code=rate_limit_exceeded"},
        {"error without code", ScriptedReply::json(503, R"({"error":{"message":"busy"}})"),
            "http=503 code=-"},
        {"content filter", ScriptedReply::json(200, chatReply(R"("")", "content_filter")),
            "content_filter"},
        {"content cleans to nothing", ScriptedReply::json(200, chatReply(R"("```\n```")")),
            "empty"},
        {"no message", ScriptedReply::json(200, R"({"choices":[{"finish_reason":"stop"}]})"),
            "empty"},
        {"no choices", ScriptedReply::json(200, R"({"choices":[]})"),
            OpenAIError::invalidResponse(200, {}).description()},
        {"choices with a non-object", ScriptedReply::json(200, R"({"choices":[{}, 1]})"),
            OpenAIError::invalidResponse(200, {}).description()},
        {"not JSON", ScriptedReply::json(200, "<html>"),
            OpenAIError::invalidResponse(200, {}).description()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype linesBefore = log.lines().size();
        server.enqueue(ScriptedReply::json(200, transcriptReply));
        server.enqueue(c.reply);

        EXPECT_EQ(generate("gpt-6-luna"), (OpenAIGenerateResult{transcript, transcript, c.reason}));

        const QStringList lines = log.linesWithoutTimings().mid(linesBefore);
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines[2], formatSend);
        EXPECT_TRUE(lines[3].startsWith(
            "api fail mode=dictate model=gpt-6-luna provider=openai step=format elapsed=E http="))
            << lines[3].toStdString();
        EXPECT_EQ(lines[4], "openai format fallback: " + c.reason);
    }
    // The fail line of an HTTP failure names its status and code.
    EXPECT_EQ(log.linesWithoutTimings()[3],
        "api fail mode=dictate model=gpt-6-luna provider=openai step=format elapsed=E http=429 "
        "code=rate_limit_exceeded");
    expectNothingSecretLogged();
}

TEST_F(OpenAIClientTest, AnAnswerQuotingTheKeyReachesNoErrorTextOrLogLineUnmasked)
{
    const QByteArray quoting = R"({"error":{"message":"Incorrect API key provided: )"
        + apiKey.toUtf8() + R"(. See https://x/?key=)" + apiKey.toUtf8()
        + R"(","type":"invalid_request_error","code":"key )" + apiKey.toUtf8() + R"("}})";
    QStringList texts;

    // The transcription step fails with the error.
    server.enqueue(ScriptedReply::json(400, quoting));
    const std::optional<OpenAIError> error = thrownOpenAIError([&] { generate("gpt-6-luna"); });
    ASSERT_TRUE(error.has_value());
    texts += errorTexts(*error);

    // The formatting step falls back, telling why.
    server.enqueue(ScriptedReply::json(200, transcriptReply));
    server.enqueue(ScriptedReply::json(400, quoting));
    const OpenAIGenerateResult result = generate("gpt-6-luna");
    ASSERT_TRUE(result.formattingError.has_value());
    texts.append(*result.formattingError);

    texts += log.lines();
    for (const QString& text : std::as_const(texts))
        EXPECT_FALSE(text.contains(apiKey)) << text.toStdString();
    EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("sk-p••••")))
        << texts.join('\n').toStdString();
}

TEST_F(OpenAIClientTest, WrappedAnswersAreUnwrappedAndPartsJoined)
{
    struct Case {
        const char* name;
        QByteArray content;
        QString text;
        std::optional<QString> unwrappedLine;
    };
    const Case cases[] = {
        {"object with text", R"("{\"text\": \"今日は晴れ。\"}")", "今日は晴れ。",
            "openai output unwrapped kind=json"},
        {"fenced object", R"("```json\n{\"text\": \"今日は晴れ。\"}\n```")", "今日は晴れ。",
            "openai output unwrapped kind=fence+json"},
        {"content parts",
            R"([{"type":"text","text":"今日は"},{"type":"image"},{"type":"text","text":"晴れ。"}])",
            "今日は晴れ。", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype linesBefore = log.lines().size();
        server.enqueue(ScriptedReply::json(200, transcriptReply));
        server.enqueue(ScriptedReply::json(200, chatReply(c.content)));

        EXPECT_EQ(generate("gpt-6-luna"), (OpenAIGenerateResult{c.text, transcript, std::nullopt}));

        const QStringList lines = log.linesWithoutTimings().mid(linesBefore);
        QStringList expected = {sttSend, sttOk, formatSend};
        if (c.unwrappedLine)
            expected.append(*c.unwrappedLine);
        expected.append("api ok mode=dictate model=gpt-6-luna provider=openai step=format "
                        "elapsed=E chars=6 tokens=120/8");
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(OpenAIClientTest, AQuickConnectionLossIsRetriedOnce)
{
    server.enqueue(closedAfterHeaders());
    server.enqueue(ScriptedReply::json(200, transcriptReply));
    server.enqueue(closedAfterHeaders());
    server.enqueue(ScriptedReply::json(200, chatReply(R"("今日は晴れ。")")));

    EXPECT_EQ(generate("gpt-6-luna").text, "今日は晴れ。");

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[1].path, "/v1/audio/transcriptions");
    EXPECT_EQ(requests[1].body.size(), requests[0].body.size());
    EXPECT_EQ(requests[3].path, "/v1/chat/completions");
    EXPECT_EQ(log.linesWithoutTimings(),
        QStringList({sttSend,
            "api fail mode=dictate model=gpt-transcribe provider=openai step=stt elapsed=E "
            "http=- code=-",
            "api auto-retry after=1.0s code=-1005 elapsed=E mode=dictate", sttSend, sttOk,
            formatSend,
            "api fail mode=dictate model=gpt-6-luna provider=openai step=format elapsed=E "
            "http=- code=-",
            "api auto-retry after=1.0s code=-1005 elapsed=E mode=dictate", formatSend,
            "api ok mode=dictate model=gpt-6-luna provider=openai step=format elapsed=E chars=6 "
            "tokens=120/8"}));
}

TEST(OpenAIClientWire, EachStepIsResentOnlyByTheClientsOwnRule)
{
    ScriptedReply reset;
    reset.resetAfterRequest = true;
    struct Case {
        const char* name;
        QList<ScriptedReply> replies;
        qsizetype requests;
        int retries;
    };
    const Case cases[] = {
        {"each step loses its first connection",
            {reset, ScriptedReply::json(200, transcriptReply), reset,
                ScriptedReply::json(200, chatReply(R"("今日は晴れ。")"))},
            4, 2},
        {"every connection reset", {reset, reset, reset}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(LocalHttpServer::ConnectionMode::oneRequestPerConnection);
        for (const ScriptedReply& reply : c.replies)
            server.enqueue(reply);
        OpenAIClient client(std::make_shared<QtHttpSession>(), 50ms, server.origin());
        LogRecorder log;

        try {
            EXPECT_EQ(client
                          .generate(audio, "audio/m4a", prompt, hint, "gpt-6-luna", apiKey,
                              GeminiGenerateContext(QStringLiteral("dictate"), 3.24, log.sink()))
                          .text,
                QStringLiteral("今日は晴れ。"));
        } catch (const UrlLoadingError& error) {
            EXPECT_EQ(error.code(), UrlLoadingError::NetworkConnectionLost);
        }

        EXPECT_EQ(server.requests().size(), c.requests);
        EXPECT_EQ(log.lines().filter(QStringLiteral("api auto-retry after=1.0s code=-1005")).size(),
            c.retries)
            << log.lines().join('\n').toStdString();
    }
}

TEST_F(OpenAIClientTest, ASecondConnectionLossIsThrownOrEndsFormatting)
{
    server.enqueue(closedAfterHeaders());
    server.enqueue(closedAfterHeaders());
    int code = 0;
    try {
        generate("gpt-6-luna");
    } catch (const UrlLoadingError& error) {
        code = error.code();
    }
    EXPECT_EQ(code, UrlLoadingError::NetworkConnectionLost);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(log.linesWithoutTimings().size(), 5); // send, fail, auto-retry, send, fail

    server.enqueue(ScriptedReply::json(200, transcriptReply));
    server.enqueue(closedAfterHeaders());
    server.enqueue(closedAfterHeaders());
    EXPECT_EQ(generate("gpt-6-luna"),
        (OpenAIGenerateResult{transcript, transcript, QStringLiteral("network: -1005")}));
    EXPECT_EQ(server.requests().size(), 5);
    EXPECT_EQ(log.lines().last(), "openai format fallback: network: -1005");
}

TEST_F(OpenAIClientTest, ALateConnectionLossIsNotRetried)
{
    ScriptedReply late = closedAfterHeaders();
    late.delay = 1100ms;
    server.enqueue(late);
    EXPECT_THROW(generate("gpt-6-luna"), UrlLoadingError);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(log.lines().size(), 2);
}

TEST_F(OpenAIClientTest, AStopDuringTheRetryWaitThrowsTheFirstError)
{
    OpenAIClient slowRetry(std::make_shared<QtHttpSession>(), 30s, server.origin());
    server.enqueue(closedAfterHeaders());
    std::stop_source stop;
    std::jthread stopper([&] {
        // Stop once the retry wait has begun.
        log.waitForLines(3, 30s);
        stop.request_stop();
    });

    const auto started = std::chrono::steady_clock::now();
    int code = 0;
    try {
        slowRetry.generate(
            audio, "audio/m4a", prompt, hint, "gpt-6-luna", apiKey, context(stop.get_token()));
    } catch (const UrlLoadingError& error) {
        code = error.code();
    }
    EXPECT_EQ(code, UrlLoadingError::NetworkConnectionLost);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_EQ(server.requests().size(), 1);
    const QStringList lines = log.linesWithoutTimings();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[2].startsWith("api auto-retry "));
    EXPECT_TRUE(lines[3].startsWith("api fail ")) << lines[3].toStdString();
}
