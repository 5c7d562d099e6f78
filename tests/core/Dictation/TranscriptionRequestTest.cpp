#include "Dictation/TranscriptionRequest.h"

#include "Dictation/PromptBuilder.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/GeminiErrorLog.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Providers/OpenAI/OpenAIHTTPErrorResponse.h"

#include "fakes/FakeAIClients.h"
#include "support/GeminiBodies.h"
#include "support/QtPrinters.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <ostream>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Kind = TranscriptionOutcome::Kind;

// Corrects "ぼかぺる" and drops the filler "えー" altogether.
QList<DictionaryEntry> dictionary()
{
    DictionaryEntry name;
    name.surface = QStringLiteral("ボカペル");
    name.wrongs = {QStringLiteral("ぼかぺる")};
    DictionaryEntry filler;
    filler.wrongs = {QStringLiteral("えー")};
    return {name, filler};
}

struct RoadCase {
    const char* name;
    TranscriptionRoad road;
    // A failed OpenAI formatting step hands on the transcript.
    bool fallsBack;
    // The dictionary's forced replacements apply to the answer.
    bool replaces;
};

void PrintTo(const RoadCase& c, std::ostream* out)
{
    *out << c.name;
}

const RoadCase roads[] = {
    {"Dictation", TranscriptionRoad::recording(RecordingMode::dictate()), true, true},
    {"Edit", TranscriptionRoad::recording(RecordingMode::edit()), false, false},
    {"CustomSlot", TranscriptionRoad::recording(RecordingMode::custom(1)), false, true},
    {"RetranscriptionWithoutMode", TranscriptionRoad::retranscription(std::nullopt), true, true},
    {"RetranscriptionLight", TranscriptionRoad::retranscription(QStringLiteral("light")), true,
        true},
    {"RetranscriptionVerbatim", TranscriptionRoad::retranscription(QStringLiteral("verbatim")),
        true, true},
    {"RetranscriptionLive", TranscriptionRoad::retranscription(QStringLiteral("live")), true, true},
    {"RetranscriptionEdit", TranscriptionRoad::retranscription(QStringLiteral("edit")), false,
        true},
    {"RetranscriptionCustom", TranscriptionRoad::retranscription(QStringLiteral("custom2")), false,
        true},
    {"RetranscriptionOtherMode", TranscriptionRoad::retranscription(QStringLiteral("dictate")),
        false, true},
    {"FileStandard", TranscriptionRoad::file(FileTranscriptionMode::standard()), true, true},
    {"FileCustom", TranscriptionRoad::file(FileTranscriptionMode::custom(0)), false, true},
    {"CommandLineFile", TranscriptionRoad::commandLineFile(), true, true},
    {"PhoneDictation", TranscriptionRoad::phone(RecordingMode::dictate()), true, true},
    {"PhoneEdit", TranscriptionRoad::phone(RecordingMode::edit()), false, false},
    {"PhoneCustomSlot", TranscriptionRoad::phone(RecordingMode::custom(4)), false, true},
};

// What a road's request should come to.
struct Expected {
    Kind kind = Kind::text;
    QString text;
    bool usedFallback = false;
    // For a failure: the error the outcome holds.
    std::exception_ptr error;
};

Expected text(const QString& text, bool usedFallback = false)
{
    return {Kind::text, text, usedFallback, nullptr};
}

template <typename Error> Expected failure(const Error& error)
{
    return {Kind::failure, QString(), false, std::make_exception_ptr(error)};
}

const QString formattingError = QStringLiteral("http=429 code=rate_limit_exceeded");

OpenAIGenerateResult formattingFailed(const QString& transcript)
{
    return {transcript, transcript, formattingError};
}

GeminiError geminiHTTPError(int status, const QByteArray& body)
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(status, QString::fromUtf8(body)));
}

GeminiError geminiRefusedKey()
{
    return geminiHTTPError(
        403, GeminiBodies::error(403, QStringLiteral("PERMISSION_DENIED"), QStringLiteral("no")));
}

GeminiError geminiRateLimit()
{
    return geminiHTTPError(429,
        GeminiBodies::rateLimit(QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier"),
            QStringLiteral("30s")));
}

OpenAIError openAIRefusedKey()
{
    return OpenAIError::response(OpenAIHTTPErrorResponse::parse(
        401, QStringLiteral(R"({"error":{"message":"bad key","code":"invalid_api_key"}})")));
}

struct AnswerCase {
    const char* name;
    ModelProvider provider;
    std::function<void(FakeGeminiClient&, FakeOpenAIClient&)> script;
    std::function<Expected(const RoadCase&)> expected;
};

void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

template <typename Error> std::function<QString()> geminiThrows(Error error)
{
    return [error]() -> QString { throw error; };
}

const AnswerCase answers[] = {
    {"GeminiText", ModelProvider::gemini,
        [](FakeGeminiClient& g, FakeOpenAIClient&) {
            g.then([] { return QStringLiteral("ぼかぺるです"); });
        },
        [](const RoadCase& r) {
            return text(
                r.replaces ? QStringLiteral("ボカペルです") : QStringLiteral("ぼかぺるです"));
        }},
    {"OpenAIFormattedText", ModelProvider::openai,
        [](FakeGeminiClient&, FakeOpenAIClient& o) {
            o.then([] {
                return OpenAIGenerateResult{
                    QStringLiteral("ぼかぺるです。"), QStringLiteral("ぼかぺるです"), std::nullopt};
            });
        },
        [](const RoadCase& r) {
            return text(
                r.replaces ? QStringLiteral("ボカペルです。") : QStringLiteral("ぼかぺるです。"));
        }},
    {"OpenAIFormattingError", ModelProvider::openai,
        [](FakeGeminiClient&, FakeOpenAIClient& o) {
            o.then([] { return formattingFailed(QStringLiteral("ぼかぺるです")); });
        },
        [](const RoadCase& r) {
            if (!r.fallsBack)
                return failure(OpenAIError::invalidResponse(0, formattingError));
            return text(QStringLiteral("ボカペルです"), true);
        }},
    {"OpenAIFormattingErrorOverAnEmptyTranscript", ModelProvider::openai,
        [](FakeGeminiClient&, FakeOpenAIClient& o) {
            o.then([] { return formattingFailed(QString()); });
        },
        [](const RoadCase& r) {
            if (!r.fallsBack)
                return failure(OpenAIError::invalidResponse(0, formattingError));
            return Expected{Kind::empty, QString(), true, nullptr};
        }},
    {"EmptyAnswer", ModelProvider::gemini,
        [](FakeGeminiClient& g, FakeOpenAIClient&) { g.then([] { return QString(); }); },
        [](const RoadCase&) {
            return Expected{Kind::empty, QString(), false, nullptr};
        }},
    // Emptiness is judged after the replacements.
    {"AnswerTheDictionaryEmpties", ModelProvider::gemini,
        [](FakeGeminiClient& g, FakeOpenAIClient&) {
            g.then([] { return QStringLiteral("えー"); });
        },
        [](const RoadCase& r) {
            return r.replaces ? Expected{Kind::empty, QString(), false, nullptr}
                              : text(QStringLiteral("えー"));
        }},
    {"Gemini4xx", ModelProvider::gemini,
        [](FakeGeminiClient& g, FakeOpenAIClient&) { g.then(geminiThrows(geminiRefusedKey())); },
        [](const RoadCase&) { return failure(geminiRefusedKey()); }},
    {"OpenAI4xx", ModelProvider::openai,
        [](FakeGeminiClient&, FakeOpenAIClient& o) {
            o.then([]() -> OpenAIGenerateResult { throw openAIRefusedKey(); });
        },
        [](const RoadCase&) { return failure(openAIRefusedKey()); }},
    {"Gemini429", ModelProvider::gemini,
        [](FakeGeminiClient& g, FakeOpenAIClient&) { g.then(geminiThrows(geminiRateLimit())); },
        [](const RoadCase&) { return failure(geminiRateLimit()); }},
    {"NetworkFailure", ModelProvider::gemini,
        [](FakeGeminiClient& g, FakeOpenAIClient&) {
            g.then(geminiThrows(UrlLoadingError(UrlLoadingError::NotConnectedToInternet)));
        },
        [](const RoadCase&) {
            return failure(UrlLoadingError(UrlLoadingError::NotConnectedToInternet));
        }},
};

QString logText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return GeminiErrorLog::description(thrown);
    }
}

GeminiUserErrorPresentation presentationOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return GeminiUserErrorMessage::presentation(thrown);
    }
}

TranscriptionRequest requestOn(const TranscriptionRoad& road, ModelProvider provider)
{
    TranscriptionRequest request;
    request.road = road;
    request.provider = provider;
    request.model = provider == ModelProvider::openai ? QStringLiteral("gpt-6-luna")
                                                      : QStringLiteral("gemini-3.8-flash");
    request.audio = QByteArray("RIFF....WAVE");
    request.mimeType = QStringLiteral("audio/wav");
    request.prompt = QStringLiteral("書き起こしてください");
    request.dictionary = dictionary();
    request.apiKey = QStringLiteral("key-1");
    request.context = GeminiGenerateContext(QStringLiteral("dictate"), 2.5);
    return request;
}

class TranscriptionRequestTable
    : public ::testing::TestWithParam<std::tuple<RoadCase, AnswerCase>> { };

TEST_P(TranscriptionRequestTable, BecomesTheOutcomeItsRoadGivesTheAnswer)
{
    const auto& [road, answer] = GetParam();
    FakeGeminiClient gemini;
    FakeOpenAIClient openAI;
    answer.script(gemini, openAI);
    TranscriptionRequest request = requestOn(road.road, answer.provider);
    int notices = 0;
    request.onFormattingFallback = [&] { ++notices; };

    const TranscriptionOutcome outcome = request.send(gemini, openAI);
    const Expected expected = answer.expected(road);

    ASSERT_EQ(outcome.kind, expected.kind);
    EXPECT_EQ(outcome.text, expected.text);
    EXPECT_EQ(outcome.usedFallback, expected.usedFallback);
    // Each road writes its own fallback line: the request tells it exactly once.
    EXPECT_EQ(notices, expected.usedFallback ? 1 : 0);
    EXPECT_EQ(outcome.failure.has_value(), expected.kind == Kind::failure);
    if (expected.kind == Kind::failure) {
        const TranscriptionFailure& failed = *outcome.failure;
        EXPECT_EQ(failed.logDescription(), logText(expected.error));
        const GeminiUserErrorPresentation shown = presentationOf(expected.error);
        EXPECT_EQ(failed.presentation, shown);
        const QDateTime at = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
        const std::optional<RecentAPIError> recent
            = failed.recentError(at, QStringLiteral("2024-01-01 10:00:00"));
        EXPECT_EQ(recent.has_value(), shown.recentErrorKind.has_value());
        if (recent) {
            EXPECT_EQ(*recent,
                RecentAPIError::make(*shown.recentErrorKind, at,
                    QStringLiteral("2024-01-01 10:00:00"), shown.quotaDetails));
        }
    }
    // One request, to the provider's client only.
    EXPECT_EQ(gemini.requestCount(), answer.provider == ModelProvider::gemini ? 1 : 0);
    EXPECT_EQ(openAI.requestCount(), answer.provider == ModelProvider::openai ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(RoadsAndAnswers, TranscriptionRequestTable,
    ::testing::Combine(::testing::ValuesIn(roads), ::testing::ValuesIn(answers)),
    [](const ::testing::TestParamInfo<std::tuple<RoadCase, AnswerCase>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

TEST(TranscriptionRequest, SendsTheUploadPromptKeyAndContextToTheProvidersClient)
{
    for (const ModelProvider provider : {ModelProvider::gemini, ModelProvider::openai}) {
        SCOPED_TRACE(provider == ModelProvider::gemini ? "gemini" : "openai");
        FakeGeminiClient gemini;
        FakeOpenAIClient openAI;
        gemini.setDefault([] { return QStringLiteral("はい"); });
        openAI.setDefault([] {
            return OpenAIGenerateResult{QStringLiteral("はい"), QStringLiteral("はい"), {}};
        });
        const TranscriptionRequest request
            = requestOn(TranscriptionRoad::recording(RecordingMode::dictate()), provider);
        ASSERT_TRUE(request.send(gemini, openAI).isText());

        const QList<FakeAIRequest> sent
            = provider == ModelProvider::gemini ? gemini.requests() : openAI.requests();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.at(0).audio, request.audio);
        EXPECT_EQ(sent.at(0).mimeType, request.mimeType);
        EXPECT_EQ(sent.at(0).prompt, request.prompt);
        EXPECT_EQ(sent.at(0).model, request.model);
        EXPECT_EQ(sent.at(0).apiKey, request.apiKey);
        EXPECT_EQ(sent.at(0).contextMode, QStringLiteral("dictate"));
        EXPECT_EQ(sent.at(0).audioSeconds, 2.5);
        // The dictionary's words help OpenAI's transcription; Gemini takes none.
        EXPECT_EQ(sent.at(0).transcribeHint,
            provider == ModelProvider::openai ? PromptBuilder::buildTranscribeHint(dictionary())
                                              : QString());
    }
}

TEST(TranscriptionRequest, AnErrorThatIsNoStdExceptionIsAnUnknownFailure)
{
    const TranscriptionOutcome outcome = TranscriptionOutcome::failed(std::make_exception_ptr(42));
    ASSERT_TRUE(outcome.isFailure());
    EXPECT_EQ(outcome.failure->presentation.message, GeminiUserErrorMessage::unknown());
    EXPECT_FALSE(outcome.failure->recentError(QDateTime(), std::nullopt).has_value());
}

} // namespace
