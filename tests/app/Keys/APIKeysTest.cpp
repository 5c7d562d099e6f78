#include "Keys/APIKeys.h"

#include "State/AppState.h"
#include "Storage/DataStore.h"

#include "fakes/FakeKeychainStore.h"
#include "fakes/GatedKeyTester.h"
#include "fakes/ScriptedAlerts.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// The object alone over key stores, a tester, alerts and a log of its own; the state only
// runs its jobs and shows its notices.
class APIKeysAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet();
        auto store = std::make_shared<DataStore>(dataDir.path(), rig.uploadWriter);
        keys = std::make_unique<APIKeys>(
            *state, gemini, openAI, tester, store, alerts, store->logger());
    }

    QString log() const
    {
        QFile file(dataDir.filePath(QStringLiteral("vocapel.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    AppStateRig rig;
    AppState* state = nullptr;
    QTemporaryDir dataDir;
    std::shared_ptr<FakeKeychainStore> gemini = std::make_shared<FakeKeychainStore>();
    std::shared_ptr<FakeKeychainStore> openAI = std::make_shared<FakeKeychainStore>();
    std::shared_ptr<GatedKeyTester> tester = std::make_shared<GatedKeyTester>();
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    std::unique_ptr<APIKeys> keys;
};

TEST_F(APIKeysAlone, ASavedKeyIsPublishedWithItsPrefixAndTested)
{
    tester->setOutcome(QStringLiteral("AIzaOWN-key"), APIKeyTestOutcome::ok);
    ASSERT_EQ(keys->missingKeyProvider(QStringLiteral("gemini-3.6-flash"), ModelUse::dictate),
        ModelProvider::gemini);
    QSignalSpy prefix(keys.get(), &APIKeys::apiKeyPrefixChanged);

    keys->saveAPIKey(QStringLiteral(" AIzaOWN-key\n"));

    EXPECT_EQ(gemini->stored, QStringLiteral("AIzaOWN-key"));
    EXPECT_TRUE(keys->hasAPIKey());
    EXPECT_EQ(keys->apiKeyPrefix(), QStringLiteral("AIza••••"));
    EXPECT_EQ(prefix.size(), 1);
    EXPECT_EQ(keys->missingKeyProvider(QStringLiteral("gemini-3.6-flash"), ModelUse::dictate),
        std::nullopt);
    EXPECT_TRUE(keys->isTestingGeminiKey());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tester->tested().size() == 1; }));
    EXPECT_EQ(tester->tested(), QStringList{QStringLiteral("AIzaOWN-key")});

    tester->release(QStringLiteral("AIzaOWN-key"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keys->isTestingGeminiKey(); }));
    ASSERT_TRUE(keys->geminiKeyTestResult().has_value());
    EXPECT_EQ(keys->geminiKeyTestResult()->outcome, APIKeyTestOutcome::ok);
    EXPECT_TRUE(log().contains(QStringLiteral("api key test (gemini): ok")));
    // The state's own keys are not these.
    EXPECT_EQ(rig.geminiKey, QStringLiteral("AIza-test-key"));
    EXPECT_FALSE(state->keys().isTestingGeminiKey());
}

TEST_F(APIKeysAlone, TheDialogAndTheTestEndQuietlyOnceTheObjectIsGone)
{
    openAI->stored = QStringLiteral("sk-proj-old");
    keys->testAPIKey(ModelProvider::openai);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tester->tested().size() == 1; }));
    alerts->responses = {{0, QStringLiteral("sk-proj-NEW")}};
    keys->changeOpenAIAPIKey();
    ASSERT_EQ(alerts->openCount(), 1);

    keys.reset();
    tester->release(QStringLiteral("sk-proj-old"));
    ASSERT_TRUE(alerts->answerNext());

    // The test's outcome found no object to land in, and the answer stored nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->jobs().activeCount() == 0; }));
    EXPECT_EQ(openAI->stored, QStringLiteral("sk-proj-old"));
    EXPECT_FALSE(log().contains(QStringLiteral("api key test (openai)")));
}

} // namespace
