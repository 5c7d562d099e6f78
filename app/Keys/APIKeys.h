#pragma once

#include "State/Published.h"

#include "Providers/Keys/APIKeyTestResult.h"
#include "Providers/ModelCatalog.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace vocapel {

class APIKeyTesterProtocol;
class AlertPresenting;
class AppLogger;
class AppState;
class DataStore;
class KeychainStoreProtocol;

// The Gemini and the OpenAI key in their key stores: what the pages show about each (set or
// not, a masked prefix, the last test's result), the dialog that changes one, the test of a
// stored key, and the key a request sends. Main thread only, but for storedAPIKey.
class APIKeys final : public QObject {
    Q_OBJECT

public:
    // `state`: the refusal on the status line that a saved key clears, the error notice and
    // the background jobs still live in the state; nothing else of it is used.
    // `store` gives the OpenAI key of ".env" that a launch takes over.
    APIKeys(AppState& state, std::shared_ptr<KeychainStoreProtocol> geminiKeychain,
        std::shared_ptr<KeychainStoreProtocol> openAIKeychain,
        std::shared_ptr<APIKeyTesterProtocol> tester, std::shared_ptr<DataStore> store,
        std::shared_ptr<AlertPresenting> alerts, std::shared_ptr<AppLogger> logger,
        QObject* parent = nullptr);

    // ---- The stored keys ----
    // The provider's stored, normalised key. Throws the key store's error, or the
    // provider's missing-key error.
    QString apiKey(ModelProvider provider);
    // The same from the two key stores; callable from any thread.
    static QString storedAPIKey(ModelProvider provider, KeychainStoreProtocol& geminiKeychain,
        KeychainStoreProtocol& openAIKeychain);
    // The provider's key store, for a background job that reads the key with storedAPIKey
    // off the main thread; the job keeps the store alive while it runs.
    std::shared_ptr<KeychainStoreProtocol> keychain(ModelProvider provider) const;
    // The provider whose key is missing to run `modelID` for `use`, or none (as published).
    std::optional<ModelProvider> missingKeyProvider(const QString& modelID, ModelUse use) const;
    // Stores the OpenAI key of ".env" when the key store holds none; every failure leaves
    // things as they are.
    void importEnvironmentOpenAIKey();

    // ---- What the pages show ----
    void refreshAPIKeyStatus();
    void refreshOpenAIKeyStatus();
    // Ask for a new key in a dialog (not waited for) and store it once saved; a store
    // failure is shown.
    void changeAPIKey();
    void changeOpenAIAPIKey();
    // Store a key (trimmed; nothing for a blank one), refresh its status and test it.
    // Throw the key store's error.
    void saveAPIKey(const QString& key);
    void saveOpenAIAPIKey(const QString& key);
    // Tests the stored key in the background; one test per provider at a time.
    void testAPIKey(ModelProvider provider);
    // Forgets both shown test results (the settings page starts each visit without them).
    void clearKeyTestResults();

    VOCAPEL_PUBLISHED(bool, hasAPIKey, setHasAPIKey){false};
    VOCAPEL_PUBLISHED(QString, apiKeyPrefix, setApiKeyPrefix);
    VOCAPEL_PUBLISHED(bool, hasOpenAIKey, setHasOpenAIKey){false};
    VOCAPEL_PUBLISHED(QString, openAIKeyPrefix, setOpenAIKeyPrefix);
    VOCAPEL_PUBLISHED(bool, isTestingGeminiKey, setIsTestingGeminiKey){false};
    VOCAPEL_PUBLISHED(bool, isTestingOpenAIKey, setIsTestingOpenAIKey){false};
    VOCAPEL_PUBLISHED(std::optional<APIKeyTestResult>, geminiKeyTestResult, setGeminiKeyTestResult);
    VOCAPEL_PUBLISHED(std::optional<APIKeyTestResult>, openAIKeyTestResult, setOpenAIKeyTestResult);

private:
    void refreshKeyStatus(ModelProvider provider);
    void changeKey(ModelProvider provider);
    void saveKey(ModelProvider provider, const QString& key);
    void finishKeyTest(
        ModelProvider provider, const QString& testedKey, const APIKeyTestResult& result);

    // What it still reaches in the state: the status line and the recording phase, the
    // error notice and the background jobs.
    AppState& m_state;
    std::shared_ptr<KeychainStoreProtocol> m_geminiKeychain;
    std::shared_ptr<KeychainStoreProtocol> m_openAIKeychain;
    std::shared_ptr<APIKeyTesterProtocol> m_tester;
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<AlertPresenting> m_alerts;
    std::shared_ptr<AppLogger> m_logger;
};

} // namespace vocapel
