// What the pages show about the two API keys.

#include "State/AppState.h"

#include "Foundation/ErrorDescription.h"
#include "Foundation/TextSupport.h"
#include "Providers/Keys/APIKeyMasking.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/Keys/APIKeyTestOutcome.h"
#include "Providers/Keys/APIKeyTesterProtocol.h"
#include "Storage/KeychainStoreProtocol.h"

namespace vocapel {

void AppState::refreshAPIKeyStatus()
{
    refreshKeyStatus(ModelProvider::gemini);
}

void AppState::refreshOpenAIKeyStatus()
{
    refreshKeyStatus(ModelProvider::openai);
}

void AppState::refreshKeyStatus(ModelProvider provider)
{
    const bool gemini = provider == ModelProvider::gemini;
    std::optional<QString> key;
    try {
        key = APIKeyStartupPolicy::normalized((gemini ? m_keychain : m_openAIKeychain)->value());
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

void AppState::changeAPIKey()
{
    changeKey(ModelProvider::gemini);
}

void AppState::changeOpenAIAPIKey()
{
    changeKey(ModelProvider::openai);
}

void AppState::changeKey(ModelProvider provider)
{
    AlertRequest request;
    request.messageText = provider == ModelProvider::gemini
        ? QStringLiteral("Gemini APIキーを変更")
        : QStringLiteral("OpenAI APIキーを変更");
    request.buttons = {QStringLiteral("保存"), QStringLiteral("キャンセル")};
    request.secureFieldSize = QSize(360, 24);
    alerts->ask(request, this, [this, provider](const AlertResponse& response) {
        if (response.button != 0)
            return;
        const QString key = TextSupport::trimmed(response.fieldText);
        if (key.isEmpty())
            return;
        try {
            saveKey(provider, key);
        } catch (const std::exception& error) {
            showErrorNotice(ErrorDescription::of(error));
        }
    });
}

void AppState::saveAPIKey(const QString& key)
{
    saveKey(ModelProvider::gemini, key);
}

void AppState::saveOpenAIAPIKey(const QString& key)
{
    saveKey(ModelProvider::openai, key);
}

void AppState::saveKey(ModelProvider provider, const QString& key)
{
    const std::optional<QString> normalized = APIKeyStartupPolicy::normalized(key);
    if (!normalized)
        return;
    const bool gemini = provider == ModelProvider::gemini;
    (gemini ? m_keychain : m_openAIKeychain)->set(*normalized);
    refreshKeyStatus(provider);
    // Either key clears either refusal: the user has just dealt with the missing key.
    const QString warning = QStringLiteral("⚠ ");
    if (m_statusText == warning + APIKeyMessages::recordingBlocked()
        || m_statusText == warning + APIKeyMessages::openAIRecordingBlocked()) {
        machine.phase = AppPhase::idle();
        syncPhase();
        updateStatus(now());
    }
    if (gemini)
        setGeminiKeyTestResult(std::nullopt);
    else
        setOpenAIKeyTestResult(std::nullopt);
    testAPIKey(provider);
}

void AppState::testAPIKey(ModelProvider provider)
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
    m_jobs.run(
        this, [tester = m_keyTester, provider, key] { return tester->test(provider, key); },
        [this, provider, key](JobOutcome<APIKeyTestResult> outcome) {
            // The tester never throws; a job that failed anyway counts as an unknown outcome.
            finishKeyTest(
                provider, key, outcome.succeeded() ? outcome.value() : APIKeyTestResult{});
        });
}

void AppState::finishKeyTest(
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
    log(QStringLiteral("api key test (") + toString(provider) + QStringLiteral("): ")
        + toString(result.outcome));
}

} // namespace vocapel
