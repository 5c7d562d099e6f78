// test-labels: phone
#include "Phone/Bridge/PhoneTranscriptionRouting.h"
#include "Phone/Bridge/PhoneAPIKeyMissingError.h"
#include "Phone/Bridge/PhoneFailureRetryPolicy.h"

#include "Net/UrlLoadingError.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vocapel;
using namespace Qt::StringLiterals;
namespace Routing = vocapel::PhoneTranscriptionRouting;

namespace {

constexpr auto gemini = ModelProvider::gemini;
constexpr auto openai = ModelProvider::openai;

const QString generalLine1 = u"⚠ APIキーが設定されていません。このままでは音声入力は動きません。"_s;
const QString openAILine1 = u"⚠ OpenAI の APIキーが設定されていません。音声入力に OpenAI "
                            "のモデルを選んでいるので、このままでは音声入力は動きません。"_s;
const QString settingsTabLine = u"設定タブで入力してください"_s;
const QString openAIKeyLine
    = u"設定ページでAPIキーを入力してください（platform.openai.com/api-keys で発行）"_s;
const QString recommendedKeyLine = u"設定ページで OpenAI の APIキーを入力してください"
                                   "（platform.openai.com/api-keys で発行）"_s;

OpenAIError httpError(
    int status, std::optional<QString> type = {}, std::optional<QString> code = {})
{
    OpenAIHTTPErrorResponse response;
    response.httpStatus = status;
    response.type = std::move(type);
    response.code = std::move(code);
    response.rawBody = u"{}"_s;
    return OpenAIError::response(response);
}

} // namespace

TEST(PhoneRoutingModes, MapModesToUsesAndAllowFallbackForDictationOnly)
{
    struct Case {
        RecordingMode mode;
        ModelUse use;
        bool fallback;
    };
    const Case cases[] = {
        {RecordingMode::dictate(), ModelUse::dictate, true},
        {RecordingMode::edit(), ModelUse::edit, false},
        {RecordingMode::custom(0), ModelUse::custom, false},
        {RecordingMode::custom(4), ModelUse::custom, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.logName().toStdString());
        EXPECT_EQ(Routing::use(c.mode), c.use);
        EXPECT_EQ(Routing::allowsFormattingFallback(c.mode), c.fallback);
    }
}

TEST(PhoneRoutingPicker, OffersPromptGeminiModelsThenEveryOpenAIModel)
{
    QStringList ids;
    for (const ModelPreset& preset : Routing::dictatePickerPresets())
        ids.append(preset.id);
    EXPECT_EQ(ids,
        (QStringList{"gemini-3.8-flash", "gemini-3.6-flash", "gemini-3.5-flash-lite", "gpt-6-luna",
            "gpt-transcribe"}));
}

TEST(PhoneRoutingPicker, ShowsTheStoredModelsRowOrDefault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"gemini-3.7-flash", "gemini-3.8-flash"},
        {"gemini-3.5-flash", "gemini-3.6-flash"},
        {"gpt-6.1-terra", "gpt-6-luna"},
        {" gpt-transcribe\n", "gpt-transcribe"},
        {"gemini-3.5-flash-lite", "gemini-3.5-flash-lite"},
        {"gemini-3.5-transcribe-live", "default"},
        {"default", "default"},
        {"", "default"},
        {"GPT-6-LUNA", "default"},
    };
    for (const auto& [stored, row] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(Routing::pickerSelection(QString::fromUtf8(stored)), QString::fromUtf8(row));
    }
}

TEST(PhoneRoutingPicker, TitlesTheDefaultRowByTheOpenAIKeyAlone)
{
    const QString openAITitle = u"OpenAI gpt-transcribe ＋ gpt-6-luna"_s;
    const QString geminiTitle = u"Gemini 3.8 Flash"_s;
    EXPECT_EQ(Routing::defaultTitle(true, false), openAITitle);
    EXPECT_EQ(Routing::defaultTitle(true, true), openAITitle);
    EXPECT_EQ(Routing::defaultTitle(false, true), geminiTitle);
    EXPECT_EQ(Routing::defaultTitle(false, false), geminiTitle);
}

TEST(PhoneRoutingKeys, NamesTheProviderWhoseKeyIsMissing)
{
    struct Case {
        const char* model;
        ModelUse use;
        bool hasGemini;
        bool hasOpenAI;
        std::optional<ModelProvider> missing;
    };
    const Case cases[] = {
        // No key: an explicit model names its provider, anything else the recommended one.
        {"default", ModelUse::dictate, false, false, openai},
        {"no-such-model", ModelUse::edit, false, false, openai},
        {"gemini-3.6-flash", ModelUse::dictate, false, false, gemini},
        {"gemini-3.7-flash", ModelUse::custom, false, false, gemini},
        {"gpt-transcribe", ModelUse::dictate, false, false, openai},
        // gpt-6-luna is not a conversion model, so for conversion it is no choice at all.
        {"gpt-6-luna", ModelUse::convert, false, false, openai},
        // One key: the resolved model decides, "default" following the OpenAI key.
        {"gpt-6-luna", ModelUse::dictate, true, false, openai},
        {"default", ModelUse::dictate, false, true, std::nullopt},
        {"default", ModelUse::dictate, true, false, std::nullopt},
        {"gemini-3.6-flash", ModelUse::dictate, false, true, gemini},
        {"gpt-6-luna", ModelUse::convert, false, true, gemini},
        {"gpt-transcribe", ModelUse::custom, true, false, std::nullopt},
        {"gpt-6-luna", ModelUse::file, false, true, std::nullopt},
        // Both keys: nothing is missing.
        {"gpt-6-luna", ModelUse::edit, true, true, std::nullopt},
        {"default", ModelUse::convert, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << " use " << int(c.use) << " gemini "
                                        << c.hasGemini << " openai " << c.hasOpenAI);
        EXPECT_EQ(
            Routing::missingProvider(QString::fromUtf8(c.model), c.use, c.hasGemini, c.hasOpenAI),
            c.missing);
    }
}

TEST(PhoneRoutingKeys, WarnsOnTheHomeScreenWithTheMatchingLines)
{
    struct Case {
        const char* model;
        bool hasGemini;
        bool hasOpenAI;
        std::optional<PhoneAPIKeyWarning> warning;
    };
    const Case cases[] = {
        {"default", true, false, std::nullopt},
        {"default", false, true, std::nullopt},
        {"gpt-6-luna", false, true, std::nullopt},
        {"gemini-3.6-flash", false, true, PhoneAPIKeyWarning{generalLine1, settingsTabLine}},
        {"gpt-6-luna", true, false, PhoneAPIKeyWarning{openAILine1, openAIKeyLine}},
        {"gpt-transcribe", true, false, PhoneAPIKeyWarning{openAILine1, openAIKeyLine}},
        {"gemini-3.8-flash", false, false, PhoneAPIKeyWarning{generalLine1, settingsTabLine}},
        {"gemini-3.5-transcribe-live", false, false,
            PhoneAPIKeyWarning{generalLine1, settingsTabLine}},
        {"default", false, false, PhoneAPIKeyWarning{generalLine1, recommendedKeyLine}},
        {"no-such-model", false, false, PhoneAPIKeyWarning{generalLine1, recommendedKeyLine}},
        {"gpt-6-luna", false, false, PhoneAPIKeyWarning{generalLine1, recommendedKeyLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.model << " gemini " << c.hasGemini << " openai " << c.hasOpenAI);
        const std::optional<PhoneAPIKeyWarning> warning
            = Routing::homeWarning(QString::fromUtf8(c.model), c.hasGemini, c.hasOpenAI);
        ASSERT_EQ(warning.has_value(), c.warning.has_value());
        if (warning) {
            EXPECT_EQ(warning->line1, c.warning->line1);
            EXPECT_EQ(warning->line2, c.warning->line2);
        }
    }
}

TEST(PhoneRoutingKeys, WordsTheMissingKeyMessagePerProvider)
{
    EXPECT_EQ(Routing::missingKeyMessage(openai),
        u"⚠ OpenAI の APIキーが未設定です（設定ページで入力してください）"_s);
    EXPECT_EQ(Routing::missingKeyMessage(gemini),
        u"⚠ APIキーが未設定です（設定ページで入力してください）"_s);
}

TEST(PhoneRoutingFallback, UsesTheTranscriptOnlyWhenFallbackIsAllowed)
{
    const OpenAIGenerateResult formatted{u"整えた文。"_s, u"えー整えた文"_s, std::nullopt};
    for (bool allow : {false, true}) {
        SCOPED_TRACE(allow);
        EXPECT_EQ(
            Routing::choose(formatted, allow), (PhoneTranscriptChoice{u"整えた文。"_s, false}));
    }

    const OpenAIGenerateResult failed{
        u"えー整えた文"_s, u"えー整えた文"_s, u"http=429 code=rate_limit_exceeded"_s};
    const bool dictate = Routing::allowsFormattingFallback(RecordingMode::dictate());
    EXPECT_EQ(Routing::choose(failed, dictate), (PhoneTranscriptChoice{u"えー整えた文"_s, true}));

    const bool custom = Routing::allowsFormattingFallback(RecordingMode::custom(2));
    try {
        Routing::choose(failed, custom);
        FAIL() << "a failed formatting step without fallback must throw";
    } catch (const OpenAIError& error) {
        EXPECT_EQ(error, OpenAIError::invalidResponse(0, u"http=429 code=rate_limit_exceeded"_s));
    }
}

TEST(PhoneRoutingFailures, ClassifiesEveryError)
{
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::optional<QString> kind;
    };
    const auto ptr = [](auto error) { return std::make_exception_ptr(error); };
    const Case cases[] = {
        {"missing Gemini key", ptr(PhoneAPIKeyMissingError(gemini)), u"invalidAPIKey"_s},
        {"missing OpenAI key", ptr(PhoneAPIKeyMissingError(openai)), u"invalidAPIKey"_s},
        {"network error", ptr(UrlLoadingError(UrlLoadingError::NotConnectedToInternet)),
            std::nullopt},
        {"other exception", ptr(std::runtime_error("x")), std::nullopt},
        {"no error", std::exception_ptr(), std::nullopt},
        {"noTranscript", ptr(OpenAIError::noTranscript(200, u"{}"_s)), u"noTranscript"_s},
        {"audioTooLarge", ptr(OpenAIError::audioTooLarge(30'000'000)), u"openAITooLarge"_s},
        {"missingAPIKey", ptr(OpenAIError::missingAPIKey()), u"invalidAPIKey"_s},
        {"401 any code", ptr(httpError(401, {}, u"account_deactivated"_s)), u"invalidAPIKey"_s},
        {"400 invalid_api_key", ptr(httpError(400, {}, u"invalid_api_key"_s)), u"invalidAPIKey"_s},
        {"404 invalid_api_key", ptr(httpError(404, {}, u"invalid_api_key"_s)), u"invalidAPIKey"_s},
        {"404", ptr(httpError(404)), u"modelNotFound"_s},
        {"429 quota type", ptr(httpError(429, u"insufficient_quota"_s)), u"openAIQuota"_s},
        {"429 quota code", ptr(httpError(429, u"requests"_s, u"insufficient_quota"_s)),
            u"openAIQuota"_s},
        {"429 rate", ptr(httpError(429, u"requests"_s, u"rate_limit_exceeded"_s)),
            u"openAIRateLimit"_s},
        {"402 quota type", ptr(httpError(402, u"insufficient_quota"_s)), u"unknown"_s},
        {"500", ptr(httpError(500)), u"openAIServerBusy"_s},
        {"502", ptr(httpError(502)), u"openAIServerBusy"_s},
        {"503", ptr(httpError(503)), u"openAIServerBusy"_s},
        {"504", ptr(httpError(504)), u"openAIServerBusy"_s},
        {"501", ptr(httpError(501)), u"unknown"_s},
        {"400", ptr(httpError(400)), u"unknown"_s},
        {"invalidResponse", ptr(OpenAIError::invalidResponse(0, u"x"_s)), u"unknown"_s},
        {"unsupportedAudioFormat", ptr(OpenAIError::unsupportedAudioFormat(u"audio/ogg"_s)),
            u"unknown"_s},
        {"invalidURL", ptr(OpenAIError::invalidURL()), u"unknown"_s},
        {"invalidHTTPResponse", ptr(OpenAIError::invalidHTTPResponse()), u"unknown"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Routing::errorKind(c.error), c.kind);
    }
}

TEST(PhoneRoutingFailures, DecidesWhichFailuresMayBeRetried)
{
    const std::pair<std::optional<QString>, std::optional<QString>> mapped[] = {
        {u"openAIServerBusy"_s, u"serverBusy"_s},
        {u"openAIRateLimit"_s, u"rateLimit"_s},
        {u"openAIQuota"_s, u"openAIQuota"_s},
        {u"unknown"_s, u"unknown"_s},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [kind, retry] : mapped) {
        SCOPED_TRACE(kind.value_or(u"none"_s).toStdString());
        EXPECT_EQ(Routing::retryKind(kind), retry);
    }

    struct Case {
        std::optional<QString> kind;
        const char* mode;
        bool audioSaved;
        bool retryable;
    };
    const Case cases[] = {
        {std::nullopt, "dictate", true, true},
        {std::nullopt, "custom1", true, true},
        {std::nullopt, "dictate", false, false},
        {std::nullopt, "edit", true, false},
        {u"serverBusy"_s, "edit", true, false},
        {u"serverBusy"_s, "dictate", true, true},
        {u"connectivity"_s, "dictate", true, true},
        {u"rateLimit"_s, "custom3", true, true},
        {u"unknown"_s, "dictate", true, true},
        {u"serverBusy"_s, "dictate", false, false},
        {u"openAIServerBusy"_s, "dictate", true, false},
        {u"openAIRateLimit"_s, "dictate", true, false},
        {u"invalidAPIKey"_s, "dictate", true, false},
        {u"openAIQuota"_s, "dictate", true, false},
        {u"modelNotFound"_s, "dictate", true, false},
        {u"noTranscript"_s, "dictate", true, false},
        {u"openAITooLarge"_s, "dictate", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind.value_or(u"none"_s).toStdString() << " " << c.mode
                                        << " saved " << c.audioSaved);
        EXPECT_EQ(
            PhoneFailureRetryPolicy::isRetryable(c.kind, QString::fromUtf8(c.mode), c.audioSaved),
            c.retryable);
    }
}

TEST(PhoneRoutingFailures, MissingKeyErrorsCompareByProviderAndSayWhatIsMissing)
{
    EXPECT_EQ(PhoneAPIKeyMissingError(openai), PhoneAPIKeyMissingError(openai));
    EXPECT_FALSE(PhoneAPIKeyMissingError(openai) == PhoneAPIKeyMissingError(gemini));
    EXPECT_EQ(PhoneAPIKeyMissingError(openai).description(),
        u"OpenAI の APIキーが未設定です（設定ページで入力してください）"_s);
}
