#include "Providers/Gemini/GeminiClient.h"
#include "Net/QtHttpSession.h"
#include "Providers/Gemini/GeminiError.h"
#include "fakes/FakeHttpSession.h"
#include "support/ErrorTexts.h"
#include "support/GeminiBodies.h"
#include "support/LocalHttpServer.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <functional>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;

namespace {

const QString apiKey = QStringLiteral("AIza k+y/=&?é");
// Bytes whose base64 uses "+", "/" and padding.
const QByteArray audioBytes = QByteArray::fromHex("fbff3e00fbefbe01");
const QString prompt = QStringLiteral("整形して\n\"引用\"");

QJsonObject parsedBody(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << body.left(200).constData();
    return document.object();
}

QJsonArray partsOf(const QJsonObject& body)
{
    return body.value("contents").toArray().at(0).toObject().value("parts").toArray();
}

QJsonValue thinkingLevelOf(const QJsonObject& body)
{
    return body.value("generationConfig")
        .toObject()
        .value("thinkingConfig")
        .toObject()
        .value("thinkingLevel");
}

// The kind of GeminiError the call throws; none when it returns or throws something else.
std::optional<GeminiError::Kind> thrownKind(const std::function<void()>& call)
{
    try {
        call();
    } catch (const GeminiError& error) {
        return error.kind();
    } catch (...) {
    }
    return std::nullopt;
}

struct FakeClient {
    std::shared_ptr<FakeHttpSession> session = std::make_shared<FakeHttpSession>();
    GeminiClient client{session, 10ms, QUrl(QStringLiteral("http://127.0.0.1:9"))};
    LogRecorder log;

    GeminiGenerateContext context(
        const QString& mode = QStringLiteral("dictate"), double seconds = 1.25)
    {
        return GeminiGenerateContext(mode, seconds, log.sink());
    }
};

} // namespace

TEST(GeminiClientWire, AudioRequestCarriesKeyAudioPromptAndThinkingLevel)
{
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(200, GeminiBodies::answer({QStringLiteral("こんにちは")})));
    GeminiClient client(std::make_shared<QtHttpSession>(), 1s, server.origin());

    EXPECT_EQ(client.generate(audioBytes, QStringLiteral("audio/m4a"), prompt,
                  QStringLiteral("default"), apiKey),
        QStringLiteral("こんにちは"));

    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1beta/models/gemini-3.8-flash:generateContent");
    EXPECT_EQ(request.queryItem(QStringLiteral("key")), apiKey);
    EXPECT_EQ(QUrlQuery(QString::fromLatin1(request.query)).queryItems().size(), 1);
    EXPECT_EQ(request.header("Content-Type"), "application/json");

    EXPECT_FALSE(request.body.contains('\n'));
    const QJsonObject body = parsedBody(request.body);
    const QJsonArray parts = partsOf(body);
    ASSERT_EQ(parts.size(), 2);
    const QJsonObject inlineData = parts.at(0).toObject().value("inline_data").toObject();
    EXPECT_EQ(inlineData.value("mime_type").toString(), QStringLiteral("audio/m4a"));
    EXPECT_EQ(inlineData.value("data").toString(), QString::fromLatin1(audioBytes.toBase64()));
    EXPECT_EQ(QByteArray::fromBase64(inlineData.value("data").toString().toLatin1(),
                  QByteArray::AbortOnBase64DecodingErrors),
        audioBytes);
    EXPECT_EQ(parts.at(1).toObject().value("text").toString(), prompt);
    EXPECT_EQ(thinkingLevelOf(body).toString(), QStringLiteral("low"));
    EXPECT_FALSE(body.value("contents").toArray().at(0).toObject().contains("role"));
}

TEST(GeminiClientWire, RejectedThinkingLevelIsResentWithoutAndNeverSentAgain)
{
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(400,
        GeminiBodies::error(400, QStringLiteral("INVALID_ARGUMENT"),
            QStringLiteral("Thinking level is not supported for this model."))));
    server.enqueue(ScriptedReply::json(200, GeminiBodies::answer({QStringLiteral("一回目")})));
    server.enqueue(ScriptedReply::json(200, GeminiBodies::answer({QStringLiteral("二回目")})));
    server.enqueue(ScriptedReply::json(200, GeminiBodies::answer({QStringLiteral("別モデル")})));
    GeminiClient client(std::make_shared<QtHttpSession>(), 1s, server.origin());
    LogRecorder log;
    const GeminiGenerateContext context(QStringLiteral("dictate"), 2.0, log.sink());
    const QString m4a = QStringLiteral("audio/m4a");

    EXPECT_EQ(client.generate(audioBytes, m4a, prompt, QStringLiteral("default"), apiKey, context),
        QStringLiteral("一回目"));
    EXPECT_EQ(client.generate(audioBytes, m4a, prompt, QStringLiteral("default"), apiKey),
        QStringLiteral("二回目"));
    // The refusal belongs to one model: another still gets its level.
    EXPECT_EQ(client.generate(audioBytes, m4a, prompt, QStringLiteral("gemini-3.6-flash"), apiKey),
        QStringLiteral("別モデル"));

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(thinkingLevelOf(parsedBody(requests[0].body)).toString(), QStringLiteral("low"));
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        const QJsonObject body = parsedBody(requests[i].body);
        EXPECT_FALSE(body.contains("generationConfig"));
        EXPECT_EQ(partsOf(body).size(), 2);
        EXPECT_EQ(requests[i].path, "/v1beta/models/gemini-3.8-flash:generateContent");
    }
    EXPECT_EQ(thinkingLevelOf(parsedBody(requests[3].body)).toString(), QStringLiteral("minimal"));

    const QString model = QStringLiteral(" model=gemini-3.8-flash");
    EXPECT_EQ(log.linesWithoutTimings(),
        QStringList({
            "api send mode=dictate" + model + " audioSec=2.0 bytes=8 fmt=m4a",
            "api fail mode=dictate" + model + " elapsed=E http=400 status=INVALID_ARGUMENT fmt=m4a",
            "api send mode=dictate" + model + " audioSec=2.0 bytes=8 fmt=m4a",
            "api ok mode=dictate" + model + " elapsed=E chars=3 fmt=m4a",
        }));
}

TEST(GeminiClientRequest, ModelsTimeOutsAndBodiesPerKindOfRequest)
{
    enum class Call { audio, text, probe };
    struct Case {
        const char* name;
        Call call;
        QString model;
        QString expectedPath;
        std::optional<QString> thinkingLevel;
        std::chrono::milliseconds timeout;
    };
    const auto path = [](const char* id) {
        return QStringLiteral("/v1beta/models/%1:generateContent").arg(QLatin1String(id));
    };
    const Case cases[] = {
        {"audio, default", Call::audio, "default", path("gemini-3.8-flash"), "low", 60s},
        {"audio, unknown id", Call::audio, "no-such-model", path("gemini-3.8-flash"), "low", 60s},
        {"audio, retired id", Call::audio, "gemini-3.5-flash", path("gemini-3.6-flash"), "minimal",
            60s},
        {"audio, padded id", Call::audio, " gemini-3.5-flash-lite ", path("gemini-3.5-flash-lite"),
            "minimal", 60s},
        {"audio, model without a level", Call::audio, "gemini-3.5-transcribe-live",
            path("gemini-3.5-transcribe-live"), std::nullopt, 60s},
        {"text, unknown id", Call::text, "no-such-model", path("gemini-3.5-flash-lite"),
            std::nullopt, 3s},
        {"text, known id", Call::text, "gemini-3.6-flash", path("gemini-3.6-flash"), std::nullopt,
            3s},
        {"probe, id unchanged", Call::probe, "no-such-model", path("no-such-model"), std::nullopt,
            60s},
        {"probe, catalogue id", Call::probe, "gemini-3.8-flash", path("gemini-3.8-flash"),
            std::nullopt, 60s},
        {"probe, id with query characters", Call::probe, "a?b#c%",
            "/v1beta/models/a?b#c%:generateContent", std::nullopt, 60s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClient fake;
        fake.session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("ok")}));
        switch (c.call) {
        case Call::audio:
            fake.client.generate(audioBytes, QStringLiteral("audio/wav"), prompt, c.model, apiKey);
            break;
        case Call::text:
            fake.client.generateText(prompt, c.model, apiKey, fake.context());
            break;
        case Call::probe:
            fake.client.generateQuotaProbe(c.model, apiKey, fake.context());
            break;
        }
        ASSERT_EQ(fake.session->requests().size(), 1);
        const HttpRequest request = fake.session->requests().first();
        EXPECT_EQ(request.url.path(), c.expectedPath);
        EXPECT_EQ(QUrlQuery(request.url).queryItemValue("key", QUrl::FullyDecoded), apiKey);
        EXPECT_EQ(QUrlQuery(request.url).queryItems().size(), 1);
        EXPECT_EQ(request.timeout, c.timeout);
        EXPECT_EQ(request.method, "POST");

        const QJsonObject body = parsedBody(request.body);
        const QJsonObject config = body.value("generationConfig").toObject();
        const QJsonArray parts = partsOf(body);
        switch (c.call) {
        case Call::audio:
            EXPECT_EQ(parts.size(), 2);
            if (c.thinkingLevel)
                EXPECT_EQ(thinkingLevelOf(body).toString(), *c.thinkingLevel);
            else
                EXPECT_FALSE(body.contains("generationConfig"));
            break;
        case Call::text:
            ASSERT_EQ(parts.size(), 1);
            EXPECT_EQ(parts.at(0).toObject().value("text").toString(), prompt);
            EXPECT_EQ(config, QJsonObject({{"temperature", 0}, {"maxOutputTokens", 512}}));
            break;
        case Call::probe:
            EXPECT_EQ(parts, QJsonArray({QJsonObject{{"text", "1"}}}));
            EXPECT_EQ(config, QJsonObject({{"maxOutputTokens", 1}}));
            break;
        }
    }
}

TEST(GeminiClientRequest, OriginWithoutHostFailsBeforeSendingOrLogging)
{
    for (const QUrl& origin :
        {QUrl(), QUrl(QStringLiteral("127.0.0.1")), QUrl(QStringLiteral("http://"))}) {
        SCOPED_TRACE(origin.toString().toStdString());
        auto session = std::make_shared<FakeHttpSession>();
        GeminiClient client(session, 10ms, origin);
        LogRecorder log;
        const GeminiGenerateContext context(QStringLiteral("dictate"), 1.0, log.sink());
        EXPECT_EQ(thrownKind([&] {
            client.generate(audioBytes, "audio/m4a", prompt, "default", apiKey, context);
        }),
            GeminiError::Kind::invalidURL);
        EXPECT_TRUE(session->requests().isEmpty());
        EXPECT_TRUE(log.lines().isEmpty());
    }
}

TEST(GeminiClientErrors, HttpFailuresThrowTheParsedResponseAtOnce)
{
    struct Case {
        const char* name;
        QString model;
        int status;
        QByteArray body;
        QString expectedStatusText;
    };
    const Case cases[] = {
        {"thinking request, 400 of another kind", "default", 400,
            GeminiBodies::error(400, "FAILED_PRECONDITION"), "FAILED_PRECONDITION"},
        {"model without a level, 400 INVALID_ARGUMENT", "gemini-3.5-transcribe-live", 400,
            GeminiBodies::error(400, "INVALID_ARGUMENT"), "INVALID_ARGUMENT"},
        {"server error", "default", 503, GeminiBodies::error(503, "UNAVAILABLE"), "UNAVAILABLE"},
        {"body without a status", "default", 500, "oops", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClient fake;
        fake.session->enqueueReply(c.status, c.body);
        try {
            fake.client.generate(audioBytes, "audio/m4a", prompt, c.model, apiKey, fake.context());
            ADD_FAILURE() << "no error thrown";
        } catch (const GeminiError& error) {
            ASSERT_EQ(error.kind(), GeminiError::Kind::response);
            EXPECT_EQ(error.httpErrorResponse().httpStatus, c.status);
            EXPECT_EQ(error.httpErrorResponse().rawBody, QString::fromUtf8(c.body));
        }
        EXPECT_EQ(fake.session->requests().size(), 1);
        const QStringList lines = fake.log.linesWithoutTimings();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" elapsed=E http=%1 status=%2 fmt=m4a")
                                          .arg(c.status)
                                          .arg(c.expectedStatusText)))
            << lines[1].toStdString();
    }
}

TEST(GeminiClientErrors, RateLimitLogsTheQuotaDetailsAfterTheFailLine)
{
    FakeClient fake;
    fake.session->enqueueReply(429,
        GeminiBodies::rateLimit(QStringLiteral("GenerateRequestsPerMinutePerProject"),
            QStringLiteral("37s"), 429, QStringLiteral("RESOURCE_EXHAUSTED"),
            QStringLiteral("generate_content_free_tier_requests")));
    fake.session->enqueueReply(429, GeminiBodies::error(429, "RESOURCE_EXHAUSTED"));

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(thrownKind([&] {
            fake.client.generate(audioBytes, "audio/wav", prompt, "default", apiKey,
                fake.context(QStringLiteral("edit"), 12.25));
        }),
            GeminiError::Kind::response);
    }
    const QString model = QStringLiteral(" model=gemini-3.8-flash");
    EXPECT_EQ(fake.log.linesWithoutTimings(),
        QStringList({
            "api send mode=edit" + model + " audioSec=12.2 bytes=8 fmt=wav",
            "api fail mode=edit" + model + " elapsed=E http=429 status=RESOURCE_EXHAUSTED fmt=wav",
            "api 429: quotaId=GenerateRequestsPerMinutePerProject"
            " quotaMetric=generate_content_free_tier_requests retryDelay=37s"
                + model + " audioSec=12.2",
            "api send mode=edit" + model + " audioSec=12.2 bytes=8 fmt=wav",
            "api fail mode=edit" + model + " elapsed=E http=429 status=RESOURCE_EXHAUSTED fmt=wav",
            "api 429: quotaId=- quotaMetric=- retryDelay=-" + model + " audioSec=12.2",
        }));
}

TEST(GeminiClientErrors, AnAnswerQuotingTheKeyReachesNoErrorTextOrLogLineUnmasked)
{
    const QString encodedKey = QString::fromLatin1(QUrl::toPercentEncoding(apiKey));
    const QString address
        = QStringLiteral("https://g/v1beta/models/m:generateContent?key=") + encodedKey;
    const QJsonObject quota{{"code", 429}, {"status", "RESOURCE_EXHAUSTED"},
        {"message",
            "Quota exceeded for " + address + " (see https://ai.dev/usage?key=" + apiKey + ")"},
        {"details",
            QJsonArray{QJsonObject{{"@type", "type.googleapis.com/google.rpc.QuotaFailure"},
                {"violations", QJsonArray{QJsonObject{{"quotaId", "PerDay-" + apiKey}}}}}}}};
    struct Case {
        const char* name;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"400 quoting the key in its message", 400,
            GeminiBodies::error(
                400, QStringLiteral("INVALID_ARGUMENT"), "API key not valid: " + apiKey)},
        {"429 quoting the request address", 429,
            QJsonDocument(QJsonObject{{"error", quota}}).toJson(QJsonDocument::Compact)},
        {"block reason naming the key", 200,
            QJsonDocument(QJsonObject{{"promptFeedback", QJsonObject{{"blockReason", apiKey}}}})
                .toJson(QJsonDocument::Compact)},
        {"2xx page that is not JSON", 200, ("<p>POST " + address + "</p>").toUtf8()},
        {"5xx text quoting the key", 502, ("upstream refused " + apiKey).toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.setResponder(
            [&c](const RecordedRequest&) { return ScriptedReply::json(c.status, c.body); });
        GeminiClient client(std::make_shared<QtHttpSession>(), 1s, server.origin());
        LogRecorder log;
        QStringList texts;
        try {
            client.generate(audioBytes, "audio/m4a", prompt, "default", apiKey,
                GeminiGenerateContext(QStringLiteral("dictate"), 1, log.sink()));
            ADD_FAILURE() << "no error thrown";
        } catch (const GeminiError& error) {
            texts = errorTexts(error);
        }
        texts += log.lines();
        for (const QString& text : std::as_const(texts)) {
            EXPECT_FALSE(text.contains(apiKey)) << text.toStdString();
            EXPECT_FALSE(text.contains(encodedKey)) << text.toStdString();
        }
        EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("AIza••••")))
            << texts.join('\n').toStdString();
    }
}

TEST(GeminiClientErrors, AnswerThatIsNotHttpFailsWithoutRetry)
{
    FakeClient fake;
    fake.session->enqueueReply(0, "");
    EXPECT_EQ(thrownKind([&] {
        fake.client.generate(audioBytes, "audio/m4a", prompt, "default", apiKey, fake.context());
    }),
        GeminiError::Kind::invalidHTTPResponse);
    EXPECT_EQ(fake.session->requests().size(), 1);
    EXPECT_EQ(fake.log.linesWithoutTimings().last(),
        "api fail mode=dictate model=gemini-3.8-flash elapsed=E http=- status=- fmt=m4a");
}

TEST(GeminiClientAnswer, TextIsReadFromTheFirstCandidatesParts)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<QString> text; // none: an error
        std::optional<GeminiError::Kind> error;
        QString failSuffix; // the end of the fail line
    };
    const QString noFail;
    const Case cases[] = {
        {"parts joined with nothing between", GeminiBodies::answer({"今日は", " 晴れ"}),
            QStringLiteral("今日は 晴れ"), {}, noFail},
        {"white space and line breaks trimmed", GeminiBodies::answer({"\u3000\n 文\n", "章 \t"}),
            QStringLiteral("文\n章"), {}, noFail},
        {"parts without a string text skipped",
            R"({"candidates":[{"content":{"parts":[{"text":"a"},{"thought":true},{"text":5},{"text":"b"}]}}]})",
            QStringLiteral("ab"), {}, noFail},
        {"only later candidates ignored",
            R"({"candidates":[{"content":{"parts":[{"text":"first"}]}},{"content":{"parts":[{"text":"second"}]}}]})",
            QStringLiteral("first"), {}, noFail},
        {"block reason beside candidates is not a block",
            R"({"candidates":[{"content":{"parts":[{"text":"x"}]}}],"promptFeedback":{"blockReason":"SAFETY"}})",
            QStringLiteral("x"), {}, noFail},
        {"white space only", GeminiBodies::answer({" ", "\n\u3000"}), {},
            GeminiError::Kind::noTranscript, " http=200 status=-"},
        {"empty candidates beside a block reason",
            R"({"candidates":[],"promptFeedback":{"blockReason":"SAFETY"}})", {},
            GeminiError::Kind::noTranscript, " http=200 status=-"},
        {"blocked", R"({"promptFeedback":{"blockReason":"PROHIBITED_CONTENT"}})", {},
            GeminiError::Kind::blocked, " http=200 status=- block=PROHIBITED_CONTENT"},
        {"block reason not a string", R"({"promptFeedback":{"blockReason":3}})", {},
            GeminiError::Kind::noTranscript, " http=200 status=-"},
        {"empty object", "{}", {}, GeminiError::Kind::noTranscript, " http=200 status=-"},
        {"top level array", "[]", {}, GeminiError::Kind::noTranscript, " http=200 status=-"},
        {"candidate not an object", R"({"candidates":["x"]})", {}, GeminiError::Kind::noTranscript,
            " http=200 status=-"},
        {"a part not an object", R"({"candidates":[{"content":{"parts":[{"text":"a"},"b"]}}]})", {},
            GeminiError::Kind::noTranscript, " http=200 status=-"},
        {"not JSON", "<html>", {}, GeminiError::Kind::invalidResponse, " http=200 status=-"},
        {"empty body", "", {}, GeminiError::Kind::invalidResponse, " http=200 status=-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClient fake;
        fake.session->enqueueReply(200, c.body);
        std::optional<QString> text;
        std::optional<GeminiError::Kind> error;
        try {
            text = fake.client.generate(
                audioBytes, "audio/m4a", prompt, "default", apiKey, fake.context());
        } catch (const GeminiError& e) {
            error = e.kind();
            EXPECT_EQ(e.httpStatus(), 200);
            EXPECT_EQ(e.responseBody(), QString::fromUtf8(c.body));
            if (e.kind() == GeminiError::Kind::blocked) {
                EXPECT_EQ(e.reason(), QStringLiteral("PROHIBITED_CONTENT"));
            }
        }
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(error, c.error);
        const QString last = fake.log.linesWithoutTimings().last();
        if (c.text) {
            EXPECT_TRUE(last.startsWith("api ok ")) << last.toStdString();
        } else {
            EXPECT_EQ(last,
                "api fail mode=dictate model=gemini-3.8-flash elapsed=E" + c.failSuffix
                    + " fmt=m4a");
        }
    }
}

TEST(GeminiClientLog, FormatSuffixNamesTheUploadOnTheRequestsOwnLines)
{
    struct Case {
        QString mimeType;
        QString format;
    };
    const Case cases[] = {
        {"audio/m4a", "m4a"},
        {"audio/wav", "wav"},
        {"audio/mpeg", "mpeg"},
        {"audio/x-m4a", "x-m4a"},
        {"audio/", "audio"},
        {"flac", "flac"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mimeType.toStdString());
        FakeClient fake;
        fake.session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("ok")}));
        fake.client.generate(audioBytes, c.mimeType, prompt, "default", apiKey, fake.context());
        for (const QString& line : fake.log.lines())
            EXPECT_TRUE(line.endsWith(" fmt=" + c.format)) << line.toStdString();
    }
}

TEST(GeminiClientLog, CountsCharactersAsGraphemesAndRoundsSecondsAsPrintf)
{
    struct Case {
        double audioSeconds;
        QString audioSecText;
    };
    // Halves that are exact in binary go to the even neighbour, as printf does.
    const Case cases[]
        = {{0.25, "0.2"}, {0.35, "0.3"}, {2.75, "2.8"}, {539.96, "540.0"}, {0, "0.0"}};
    for (const Case& c : cases) {
        FakeClient fake;
        fake.session->enqueueReply(
            200, GeminiBodies::answer({QStringLiteral("👨‍👩‍👧が\u3099")}));
        fake.client.generate(audioBytes, "audio/m4a", prompt, "default", apiKey,
            fake.context(QStringLiteral("custom1"), c.audioSeconds));
        EXPECT_EQ(fake.log.linesWithoutTimings(),
            QStringList({
                "api send mode=custom1 model=gemini-3.8-flash audioSec=" + c.audioSecText
                    + " bytes=8 fmt=m4a",
                "api ok mode=custom1 model=gemini-3.8-flash elapsed=E chars=2 fmt=m4a",
            }));
    }
}

TEST(GeminiClientLog, TextRequestLogsItsBodySizeWithoutFormat)
{
    FakeClient fake;
    fake.session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("変換")}));
    EXPECT_EQ(fake.client.generateText(prompt, "default", apiKey, fake.context("convert")),
        QStringLiteral("変換"));
    const qsizetype bodySize = fake.session->requests().first().body.size();
    EXPECT_EQ(fake.log.linesWithoutTimings(),
        QStringList({
            "api send mode=convert model=gemini-3.5-flash-lite bytes=" + QString::number(bodySize),
            "api ok mode=convert model=gemini-3.5-flash-lite elapsed=E chars=2",
        }));
}

TEST(GeminiClientLog, QuotaProbeReportsAnyTwoHundredAnswerAsOk)
{
    struct Case {
        QByteArray body;
        QString chars;
    };
    const Case cases[] = {
        {GeminiBodies::answer({QStringLiteral("1")}), "1"},
        {R"({"candidates":[{"content":{"parts":[]}}]})", "0"},
        {R"({"promptFeedback":{"blockReason":"SAFETY"}})", "0"},
        {"not json", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.constData());
        FakeClient fake;
        fake.session->enqueueReply(200, c.body);
        fake.client.generateQuotaProbe("probe-model", apiKey, fake.context("quota-probe", 0));
        EXPECT_EQ(fake.log.linesWithoutTimings(),
            QStringList({
                "api send mode=quota-probe model=probe-model audioSec=0.0 bytes=0",
                "api ok mode=quota-probe model=probe-model elapsed=E chars=" + c.chars,
            }));
    }
}

TEST(GeminiClientLog, WithoutASinkTheFallbackAndErrorsStillWork)
{
    auto session = std::make_shared<FakeHttpSession>();
    GeminiClient client(session, 10ms, QUrl(QStringLiteral("http://127.0.0.1:9")));
    session->enqueueReply(400, GeminiBodies::error(400, "INVALID_ARGUMENT"));
    session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("a")}));
    session->enqueueReply(429, GeminiBodies::rateLimit(QStringLiteral("PerMinute"), {}));
    EXPECT_EQ(client.generate(audioBytes, "audio/m4a", prompt, "default", apiKey,
                  GeminiGenerateContext(QStringLiteral("dictate"), 1.0)),
        QStringLiteral("a"));
    EXPECT_EQ(thrownKind([&] {
        client.generateQuotaProbe(
            "m", apiKey, GeminiGenerateContext(QStringLiteral("quota-probe"), 0));
    }),
        GeminiError::Kind::response);
    EXPECT_EQ(session->requests().size(), 3);
}
