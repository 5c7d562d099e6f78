#include "PhoneTranscriptionRouting.h"

#include "Phone/Bridge/PhoneAPIKeyMissingError.h"
#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/OpenAI/OpenAIError.h"

namespace vocapel::PhoneTranscriptionRouting {

using namespace Qt::StringLiterals;

namespace {

ModelProvider resolvedProvider(const QString& model, ModelUse use, bool hasOpenAIKey)
{
    const ModelSelection stored = ModelCatalog::selection(model, use);
    const QString resolvedID
        = stored.preset ? stored.preset->id : ModelCatalog::defaultModelID(use, hasOpenAIKey);
    const ModelSelection resolved = ModelCatalog::selection(resolvedID, use);
    return resolved.preset ? resolved.preset->provider : ModelProvider::gemini;
}

bool hasKeyFor(ModelProvider provider, bool hasGeminiKey, bool hasOpenAIKey)
{
    return provider == ModelProvider::openai ? hasOpenAIKey : hasGeminiKey;
}

QString settingsTabLine()
{
    return u"設定タブで入力してください"_s;
}

// The key page is written without its scheme, as the user would type it.
QString openAIKeyPageLine(const QString& prefix)
{
    return prefix + APIKeyLinks::openAIIssuePageDisplay() + u" で発行）"_s;
}

QString responseKind(const OpenAIHTTPErrorResponse& response)
{
    const int status = response.httpStatus;
    if (status == 401 || response.code == u"invalid_api_key"_s)
        return u"invalidAPIKey"_s;
    if (status == 404)
        return u"modelNotFound"_s;
    if (status == 429) {
        const QString quota = u"insufficient_quota"_s;
        return response.code == quota || response.type == quota ? u"openAIQuota"_s
                                                                : u"openAIRateLimit"_s;
    }
    if (status == 500 || status == 502 || status == 503 || status == 504)
        return u"openAIServerBusy"_s;
    return u"unknown"_s;
}

QString openAIKind(const OpenAIError& error)
{
    switch (error.kind()) {
    case OpenAIError::Kind::noTranscript:
        return u"noTranscript"_s;
    case OpenAIError::Kind::audioTooLarge:
        return u"openAITooLarge"_s;
    case OpenAIError::Kind::missingAPIKey:
        return u"invalidAPIKey"_s;
    case OpenAIError::Kind::response:
        return responseKind(error.httpErrorResponse());
    case OpenAIError::Kind::invalidResponse:
    case OpenAIError::Kind::unsupportedAudioFormat:
    case OpenAIError::Kind::invalidURL:
    case OpenAIError::Kind::invalidHTTPResponse:
        break;
    }
    return u"unknown"_s;
}

} // namespace

ModelUse use(const RecordingMode& mode)
{
    switch (mode.kind) {
    case RecordingMode::Kind::dictate:
        return ModelUse::dictate;
    case RecordingMode::Kind::edit:
        return ModelUse::edit;
    case RecordingMode::Kind::custom:
        break;
    }
    return ModelUse::custom;
}

const QList<ModelPreset>& dictatePickerPresets()
{
    static const QList<ModelPreset> presets = [] {
        QList<ModelPreset> list;
        for (const ModelPreset& preset :
            ModelCatalog::presets(ModelUse::dictate, {ModelProvider::gemini})) {
            if (preset.kind == ModelKind::prompt)
                list.append(preset);
        }
        list.append(ModelCatalog::presets(ModelUse::dictate, {ModelProvider::openai}));
        return list;
    }();
    return presets;
}

QString pickerSelection(const QString& model)
{
    const ModelSelection selection = ModelCatalog::selection(model, ModelUse::dictate);
    if (selection.preset) {
        for (const ModelPreset& preset : dictatePickerPresets()) {
            if (preset.id == selection.preset->id)
                return preset.id;
        }
    }
    return u"default"_s;
}

QString defaultTitle(bool hasOpenAIKey, bool /*hasGeminiKey*/)
{
    const QString id = ModelCatalog::defaultModelID(ModelUse::dictate, hasOpenAIKey);
    for (const ModelPreset& preset : ModelCatalog::presets()) {
        if (preset.id == id)
            return preset.title;
    }
    return id;
}

std::optional<ModelProvider> missingProvider(
    const QString& model, ModelUse use, bool hasGeminiKey, bool hasOpenAIKey)
{
    const ModelProvider provider = resolvedProvider(model, use, hasOpenAIKey);
    if (hasKeyFor(provider, hasGeminiKey, hasOpenAIKey))
        return std::nullopt;
    if (hasGeminiKey || hasOpenAIKey)
        return provider;
    // No key at all: an explicit choice names its provider, anything else points the
    // user to the recommended one.
    if (ModelCatalog::selection(model, use).preset)
        return provider;
    return ModelProvider::openai;
}

std::optional<PhoneAPIKeyWarning> homeWarning(
    const QString& model, bool hasGeminiKey, bool hasOpenAIKey)
{
    const ModelProvider provider = resolvedProvider(model, ModelUse::dictate, hasOpenAIKey);
    if (hasKeyFor(provider, hasGeminiKey, hasOpenAIKey))
        return std::nullopt;
    if (hasGeminiKey || hasOpenAIKey) {
        if (provider == ModelProvider::gemini)
            return PhoneAPIKeyWarning{APIKeyMessages::homeWarningLine1(), settingsTabLine()};
        return PhoneAPIKeyWarning{APIKeyMessages::openAIHomeWarningLine1(),
            openAIKeyPageLine(APIKeyMessages::homeWarningLine2Prefix())};
    }
    const ModelSelection stored = ModelCatalog::selection(model, ModelUse::dictate);
    if (stored.preset && stored.preset->provider == ModelProvider::gemini)
        return PhoneAPIKeyWarning{APIKeyMessages::homeWarningLine1(), settingsTabLine()};
    return PhoneAPIKeyWarning{APIKeyMessages::homeWarningLine1(),
        openAIKeyPageLine(APIKeyMessages::homeWarningLine2PrefixRecommended())};
}

QString missingKeyMessage(ModelProvider provider)
{
    return u"⚠ "_s
        + (provider == ModelProvider::openai ? APIKeyMessages::openAIRecordingBlocked()
                                             : APIKeyMessages::recordingBlocked());
}

bool allowsFormattingFallback(const RecordingMode& mode)
{
    return TranscriptionRoad::phone(mode).allowsFormattingFallback();
}

PhoneTranscriptChoice choose(const OpenAIGenerateResult& result, bool allowFallback)
{
    return TranscriptionRequest::choose(result, allowFallback);
}

std::optional<QString> errorKind(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const PhoneAPIKeyMissingError&) {
        return u"invalidAPIKey"_s;
    } catch (const OpenAIError& openAIError) {
        return openAIKind(openAIError);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QString> retryKind(const std::optional<QString>& kind)
{
    if (kind == u"openAIServerBusy"_s)
        return u"serverBusy"_s;
    if (kind == u"openAIRateLimit"_s)
        return u"rateLimit"_s;
    return kind;
}

} // namespace vocapel::PhoneTranscriptionRouting
