// The two API keys: the stored key a request sends, what the pages show about each key, the
// dialog that changes one and the test of a stored key.

#include "APIKeys.h"

#include "Dictation/DictationSession.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/TextSupport.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Keys/APIKeyMasking.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/Keys/APIKeyTestOutcome.h"
#include "Providers/Keys/APIKeyTesterProtocol.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Shell/Shell.h"
#include "State/AlertPresenting.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"

namespace vocapel {

APIKeys::APIKeys(AppState& state, std::shared_ptr<KeychainStoreProtocol> geminiKeychain,
    std::shared_ptr<KeychainStoreProtocol> openAIKeychain,
    std::shared_ptr<APIKeyTesterProtocol> tester, std::shared_ptr<DataStore> store,
    std::shared_ptr<AlertPresenting> alerts, std::shared_ptr<AppLogger> logger, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_geminiKeychain(std::move(geminiKeychain))
    , m_openAIKeychain(std::move(openAIKeychain))
    , m_tester(std::move(tester))
    , m_store(std::move(store))
    , m_alerts(std::move(alerts))
    , m_logger(std::move(logger))
{
}

// ---- The stored keys ----

QString APIKeys::apiKey(ModelProvider provider)
{
    return storedAPIKey(provider, *m_geminiKeychain, *m_openAIKeychain);
}

QString APIKeys::storedAPIKey(ModelProvider provider, KeychainStoreProtocol& geminiKeychain,
    KeychainStoreProtocol& openAIKeychain)
{
    KeychainStoreProtocol& keychain
        = provider == ModelProvider::gemini ? geminiKeychain : openAIKeychain;
    if (const std::optional<QString> key = APIKeyStartupPolicy::normalized(keychain.value()))
        return *key;
    if (provider == ModelProvider::gemini)
        throw GeminiError::api(QStringLiteral("Gemini APIキーが設定されていません"));
    throw OpenAIError::missingAPIKey();
}

std::shared_ptr<KeychainStoreProtocol> APIKeys::keychain(ModelProvider provider) const
{
    return provider == ModelProvider::gemini ? m_geminiKeychain : m_openAIKeychain;
}

std::optional<ModelProvider> APIKeys::missingKeyProvider(const QString& modelID, ModelUse use) const
{
    const bool hasOpenAI = m_hasOpenAIKey;
    const bool hasGemini = m_hasAPIKey;
    const ModelSelection configured = ModelCatalog::selection(modelID, use);
    const QString effectiveID
        = configured.preset ? configured.preset->id : ModelCatalog::defaultModelID(use, hasOpenAI);
    const ModelSelection effective = ModelCatalog::selection(effectiveID, use);
    const ModelProvider provider
        = effective.preset ? effective.preset->provider : ModelProvider::gemini;

    if (!hasOpenAI && !hasGemini)
        return configured.isRecommended() ? ModelProvider::openai : provider;
    const bool hasKey = provider == ModelProvider::openai ? hasOpenAI : hasGemini;
    if (hasKey)
        return std::nullopt;
    return provider;
}

void APIKeys::importEnvironmentOpenAIKey()
{
    std::optional<QString> stored;
    try {
        stored = APIKeyStartupPolicy::normalized(m_openAIKeychain->value());
    } catch (const std::exception&) {
        // An unreadable item counts as none.
    }
    if (stored)
        return;
    std::optional<QString> key;
    try {
        key = APIKeyStartupPolicy::normalized(m_store->environmentOpenAIAPIKey());
    } catch (const EnvironmentKeyError&) {
        // An unusable ".env" key counts as none; the launch has told the user about it.
        return;
    }
    if (!key)
        return;
    try {
        m_openAIKeychain->set(*key);
    } catch (const std::exception&) {
        // The key stays in ".env"; the next launch tries again.
    }
}

// ---- What the pages show ----

void APIKeys::refreshAPIKeyStatus()
{
    refreshKeyStatus(ModelProvider::gemini);
}

void APIKeys::refreshOpenAIKeyStatus()
{
    refreshKeyStatus(ModelProvider::openai);
}

void APIKeys::refreshKeyStatus(ModelProvider provider)
{
    const bool gemini = provider == ModelProvider::gemini;
    std::optional<QString> key;
    try {
        key = APIKeyStartupPolicy::normalized(
            (gemini ? m_geminiKeychain : m_openAIKeychain)->value());
    } catch (const std::exception&) {
        // An unreadable item counts as no key.
    }
    // Never the whole key: its first four characters and bullets.
    const QString prefix = key ? APIKeyMasking::masked(*key) : APIKeyMessages::unsetLabel();
    if (gemini) {
        setHasAPIKey(key.has_value());
        if (!key)
            setGeminiKeyTestResult(std::nullopt);
        setApiKeyPrefix(prefix);
    } else {
        setHasOpenAIKey(key.has_value());
        if (!key)
            setOpenAIKeyTestResult(std::nullopt);
        setOpenAIKeyPrefix(prefix);
    }
}

void APIKeys::changeAPIKey()
{
    changeKey(ModelProvider::gemini);
}

void APIKeys::changeOpenAIAPIKey()
{
    changeKey(ModelProvider::openai);
}

void APIKeys::changeKey(ModelProvider provider)
{
    AlertRequest request;
    request.messageText = provider == ModelProvider::gemini
        ? QStringLiteral("Gemini APIキーを変更")
        : QStringLiteral("OpenAI APIキーを変更");
    request.buttons = {QStringLiteral("保存"), QStringLiteral("キャンセル")};
    request.secureFieldSize = QSize(360, 24);
    m_alerts->ask(request, this, [this, provider](const AlertResponse& response) {
        if (response.button != 0)
            return;
        const QString key = TextSupport::trimmed(response.fieldText);
        if (key.isEmpty())
            return;
        try {
            saveKey(provider, key);
        } catch (const std::exception& error) {
            m_state.shell().showErrorNotice(ErrorDescription::of(error));
        }
    });
}

void APIKeys::saveAPIKey(const QString& key)
{
    saveKey(ModelProvider::gemini, key);
}

void APIKeys::saveOpenAIAPIKey(const QString& key)
{
    saveKey(ModelProvider::openai, key);
}

void APIKeys::saveKey(ModelProvider provider, const QString& key)
{
    const std::optional<QString> normalized = APIKeyStartupPolicy::normalized(key);
    if (!normalized)
        return;
    const bool gemini = provider == ModelProvider::gemini;
    (gemini ? m_geminiKeychain : m_openAIKeychain)->set(*normalized);
    refreshKeyStatus(provider);
    // Either key clears either refusal: the user has just dealt with the missing key.
    const QString warning = QStringLiteral("⚠ ");
    if (m_state.dictation().statusText() == warning + APIKeyMessages::recordingBlocked()
        || m_state.dictation().statusText() == warning + APIKeyMessages::openAIRecordingBlocked()) {
        m_state.dictation().enterPhase(AppPhase::idle());
        m_state.dictation().updateStatus(m_state.now());
    }
    if (gemini)
        setGeminiKeyTestResult(std::nullopt);
    else
        setOpenAIKeyTestResult(std::nullopt);
    testAPIKey(provider);
}

void APIKeys::clearKeyTestResults()
{
    setOpenAIKeyTestResult(std::nullopt);
    setGeminiKeyTestResult(std::nullopt);
}

void APIKeys::testAPIKey(ModelProvider provider)
{
    const bool gemini = provider == ModelProvider::gemini;
    if (gemini ? m_isTestingGeminiKey : m_isTestingOpenAIKey)
        return;
    QString key;
    try {
        key = apiKey(provider);
    } catch (const std::exception&) {
        return;
    }
    if (gemini)
        setIsTestingGeminiKey(true);
    else
        setIsTestingOpenAIKey(true);
    // The state's jobs go before its children: no outcome reaches a half-destroyed object.
    m_state.jobs().run(
        this, [tester = m_tester, provider, key] { return tester->test(provider, key); },
        [this, provider, key](JobOutcome<APIKeyTestResult> outcome) {
            // The tester never throws; a job that failed anyway counts as an unknown outcome.
            finishKeyTest(
                provider, key, outcome.succeeded() ? outcome.value() : APIKeyTestResult{});
        });
}

void APIKeys::finishKeyTest(
    ModelProvider provider, const QString& testedKey, const APIKeyTestResult& result)
{
    const bool gemini = provider == ModelProvider::gemini;
    std::optional<QString> current;
    try {
        current = apiKey(provider);
    } catch (const std::exception&) {
    }
    // A result that a newer key has overtaken belongs to the old key: not shown.
    if (current == testedKey) {
        if (gemini)
            setGeminiKeyTestResult(result);
        else
            setOpenAIKeyTestResult(result);
    }
    if (gemini)
        setIsTestingGeminiKey(false);
    else
        setIsTestingOpenAIKey(false);
    if (current && *current != testedKey)
        testAPIKey(provider);
    m_logger->log(QStringLiteral("api key test (") + toString(provider) + QStringLiteral("): ")
        + toString(result.outcome));
}

} // namespace vocapel
