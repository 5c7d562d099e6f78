#include "Dictation/DictationSession.h"
#include "Keys/APIKeys.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/KeychainError.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using ::testing::_;

class AppStateKeys : public ::testing::Test {
protected:
    AppState& make() { return rig.make(); }
    // Waits until no key test runs any more.
    bool waitForTests(AppState& state)
    {
        return QTest::qWaitFor([&] {
            return !state.keys().isTestingGeminiKey() && !state.keys().isTestingOpenAIKey();
        });
    }
    // Tests the stored Gemini key, `key`, to the end: its result is published.
    void finishGeminiTest(AppState& state, const QString& key)
    {
        state.keys().testAPIKey(ModelProvider::gemini);
        rig.keyTester->release(key);
        ASSERT_TRUE(waitForTests(state));
        ASSERT_TRUE(state.keys().geminiKeyTestResult().has_value());
    }
    QStringList keyTestLines() const
    {
        return rig.logLines().filter(QStringLiteral("api key test ("));
    }

    AppStateRig rig;
};

// ---- The key dialog ----

struct DialogCase {
    const char* name;
    bool openAI;
    AlertResponse response;
    std::optional<QString> stored;
};

class ChangeKey : public AppStateKeys, public ::testing::WithParamInterface<DialogCase> { };

TEST_P(ChangeKey, StoresWhatTheDialogGivesWhenSaved)
{
    const DialogCase& c = GetParam();
    rig.geminiKey.reset();
    rig.keyTester->open();
    AppState& state = make();
    rig.alerts->responses = {c.response};

    if (c.openAI)
        state.keys().changeOpenAIAPIKey();
    else
        state.keys().changeAPIKey();
    rig.alerts->answerAll();

    ASSERT_EQ(rig.alerts->requests.size(), 1);
    const AlertRequest& dialog = rig.alerts->requests.first();
    EXPECT_EQ(dialog.messageText,
        c.openAI ? QStringLiteral("OpenAI APIキーを変更") : QStringLiteral("Gemini APIキーを変更"));
    EXPECT_EQ(dialog.buttons, (QStringList{QStringLiteral("保存"), QStringLiteral("キャンセル")}));
    EXPECT_EQ(dialog.secureFieldSize, QSize(360, 24));
    EXPECT_EQ(c.openAI ? rig.openAIKey : rig.geminiKey, c.stored);
    EXPECT_TRUE(waitForTests(state));
}

INSTANTIATE_TEST_SUITE_P(AppStateKeys, ChangeKey,
    ::testing::Values(
        DialogCase{"geminiSaved", false, {0, QStringLiteral("AIzaNEW")}, QStringLiteral("AIzaNEW")},
        DialogCase{"trailingLineBreak", false, {0, QStringLiteral("  AIzaNEW\n")},
            QStringLiteral("AIzaNEW")},
        DialogCase{"onlySpaces", false, {0, QStringLiteral("  \n\u3000")}, std::nullopt},
        DialogCase{"canceled", false, {1, QStringLiteral("AIzaNEW")}, std::nullopt},
        DialogCase{"closed", false, {-1, QStringLiteral("AIzaNEW")}, std::nullopt},
        DialogCase{"openAISaved", true, {0, QStringLiteral("sk-proj-NEW")},
            QStringLiteral("sk-proj-NEW")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateKeys, AStoreFailureFromTheDialogIsShownAndChangesNothing)
{
    rig.keyTester->open();
    AppState& state = make();
    rig.alerts->responses = {{0, QStringLiteral("AIzaNEW")}};
    QStringList errors;
    QObject::connect(&state.shell(), &Shell::errorNoticeRequested, &state,
        [&](const QString& text) { errors.append(text); });
    rig.failKeyWrites = true;

    state.keys().changeAPIKey();
    rig.alerts->answerAll();

    EXPECT_EQ(errors, QStringList{AppStateRig::keyWriteError().description()});
    EXPECT_EQ(rig.geminiKey, QStringLiteral("AIza-test-key"));
    EXPECT_EQ(state.keys().apiKeyPrefix(), QStringLiteral("AIza••••"));
    EXPECT_FALSE(state.keys().isTestingGeminiKey());
}

// The dialog is not waited for: the key is stored in the answer's handler, and not at all
// once the state is gone.
TEST_F(AppStateKeys, TheKeyIsStoredOnlyWhenTheDialogIsAnswered)
{
    rig.geminiKey.reset();
    rig.keyTester->open();
    AppState& state = make();
    rig.alerts->responses = {{0, QStringLiteral("AIzaNEW")}};

    state.keys().changeAPIKey();

    EXPECT_EQ(rig.alerts->openCount(), 1);
    EXPECT_EQ(rig.geminiKey, std::nullopt);
    EXPECT_FALSE(state.keys().hasAPIKey());
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(rig.geminiKey, QStringLiteral("AIzaNEW"));
    EXPECT_TRUE(state.keys().hasAPIKey());
    EXPECT_TRUE(waitForTests(state));

    rig.alerts->responses = {{0, QStringLiteral("sk-proj-LATE")}};
    state.keys().changeOpenAIAPIKey();
    rig.destroy();
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(rig.openAIKey, std::nullopt);
}

// ---- Saving ----

TEST_F(AppStateKeys, SavingAKeyRefreshesClearsTheOldResultAndTestsTheNewKey)
{
    AppState& state = make();
    rig.keyTester->setOutcome(QStringLiteral("AIzaSECOND"), APIKeyTestOutcome::ok);
    ASSERT_NO_FATAL_FAILURE(finishGeminiTest(state, QStringLiteral("AIza-test-key")));
    ASSERT_EQ(state.keys().geminiKeyTestResult()->outcome, APIKeyTestOutcome::invalidKey);

    state.keys().saveAPIKey(QStringLiteral("AIzaSECOND\n"));

    EXPECT_EQ(rig.geminiKey, QStringLiteral("AIzaSECOND"));
    EXPECT_EQ(state.keys().apiKeyPrefix(), QStringLiteral("AIza••••"));
    EXPECT_EQ(state.keys().geminiKeyTestResult(), std::nullopt);
    EXPECT_TRUE(state.keys().isTestingGeminiKey());
    rig.keyTester->release(QStringLiteral("AIzaSECOND"));
    ASSERT_TRUE(waitForTests(state));
    ASSERT_TRUE(state.keys().geminiKeyTestResult().has_value());
    EXPECT_EQ(state.keys().geminiKeyTestResult()->outcome, APIKeyTestOutcome::ok);
    EXPECT_EQ(keyTestLines(),
        (QStringList{QStringLiteral("api key test (gemini): invalidKey"),
            QStringLiteral("api key test (gemini): ok")}));
    // The log never holds the key.
    EXPECT_FALSE(rig.logLines().join('\n').contains(QStringLiteral("SECOND")));
}

TEST_F(AppStateKeys, ABlankSaveDoesNothing)
{
    AppState& state = make();
    QSignalSpy prefix(&state.keys(), &APIKeys::openAIKeyPrefixChanged);
    state.keys().saveOpenAIAPIKey(QStringLiteral(" \n "));
    EXPECT_EQ(rig.openAIKey, std::nullopt);
    EXPECT_EQ(prefix.size(), 0);
    EXPECT_FALSE(state.keys().isTestingOpenAIKey());
    EXPECT_TRUE(rig.keyTester->tested().isEmpty());
}

struct RefusalCase {
    const char* name;
    bool openAIRefusal;
    bool saveOpenAI;
};

class SaveClearsRefusal : public AppStateKeys,
                          public ::testing::WithParamInterface<RefusalCase> { };

TEST_P(SaveClearsRefusal, EitherKeyReturnsTheStatusLineToIdle)
{
    const RefusalCase& c = GetParam();
    rig.keyTester->open();
    AppState& state = make();
    const QString idle = state.dictation().statusText();
    state.dictation().enterPhase(AppPhase::error(1e12));
    state.dictation().setStatusText(QStringLiteral("⚠ ")
        + (c.openAIRefusal ? APIKeyMessages::openAIRecordingBlocked()
                           : APIKeyMessages::recordingBlocked()));

    if (c.saveOpenAI)
        state.keys().saveOpenAIAPIKey(QStringLiteral("sk-NEW"));
    else
        state.keys().saveAPIKey(QStringLiteral("AIzaNEW"));

    EXPECT_EQ(state.dictation().statusText(), idle);
    EXPECT_EQ(state.dictation().phase(), AppPhase::idle());
    EXPECT_TRUE(waitForTests(state));
}

INSTANTIATE_TEST_SUITE_P(AppStateKeys, SaveClearsRefusal,
    ::testing::Values(RefusalCase{"geminiRefusalGeminiKey", false, false},
        RefusalCase{"geminiRefusalOpenAIKey", false, true},
        RefusalCase{"openAIRefusalGeminiKey", true, false},
        RefusalCase{"openAIRefusalOpenAIKey", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateKeys, AnotherWarningStaysAfterASave)
{
    rig.keyTester->open();
    AppState& state = make();
    state.dictation().setStatusText(QStringLiteral("⚠ マイクが見つかりません"));
    state.keys().saveAPIKey(QStringLiteral("AIzaNEW"));
    EXPECT_EQ(state.dictation().statusText(), QStringLiteral("⚠ マイクが見つかりません"));
    EXPECT_TRUE(waitForTests(state));
}

// ---- Testing ----

TEST_F(AppStateKeys, TwoQuickSavesPublishOnlyTheNewestKeysResult)
{
    AppState& state = make();
    rig.keyTester->setOutcome(QStringLiteral("AIzaFIRST"), APIKeyTestOutcome::ok);
    rig.keyTester->setOutcome(QStringLiteral("AIzaSECOND"), APIKeyTestOutcome::noPermission);
    QSignalSpy results(&state.keys(), &APIKeys::geminiKeyTestResultChanged);

    state.keys().saveAPIKey(QStringLiteral("AIzaFIRST"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.keyTester->tested().size() == 1; }));
    // The second test is refused while the first runs...
    state.keys().saveAPIKey(QStringLiteral("AIzaSECOND"));
    EXPECT_EQ(rig.keyTester->tested(), QStringList{QStringLiteral("AIzaFIRST")});
    // ...and follows at once when the first, now stale, ends.
    rig.keyTester->release(QStringLiteral("AIzaFIRST"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.keyTester->tested().size() == 2; }));
    EXPECT_EQ(rig.keyTester->tested().last(), QStringLiteral("AIzaSECOND"));
    EXPECT_EQ(state.keys().geminiKeyTestResult(), std::nullopt);
    EXPECT_TRUE(state.keys().isTestingGeminiKey());
    rig.keyTester->release(QStringLiteral("AIzaSECOND"));
    ASSERT_TRUE(waitForTests(state));

    ASSERT_TRUE(state.keys().geminiKeyTestResult().has_value());
    EXPECT_EQ(state.keys().geminiKeyTestResult()->outcome, APIKeyTestOutcome::noPermission);
    // Only the newest key's result was ever published (each save cleared the field).
    EXPECT_EQ(results.size(), 1);
    EXPECT_EQ(keyTestLines(),
        (QStringList{QStringLiteral("api key test (gemini): ok"),
            QStringLiteral("api key test (gemini): noPermission")}));
}

TEST_F(AppStateKeys, AKeyRemovedDuringItsTestPublishesNothing)
{
    AppState& state = make();
    state.keys().testAPIKey(ModelProvider::gemini);
    ASSERT_TRUE(state.keys().isTestingGeminiKey());
    rig.geminiKey.reset();
    rig.keyTester->release(QStringLiteral("AIza-test-key"));
    ASSERT_TRUE(waitForTests(state));
    EXPECT_EQ(state.keys().geminiKeyTestResult(), std::nullopt);
    EXPECT_EQ(keyTestLines(), QStringList{QStringLiteral("api key test (gemini): invalidKey")});
    EXPECT_EQ(rig.keyTester->tested().size(), 1);
}

TEST_F(AppStateKeys, NoTestWithoutAStoredKey)
{
    rig.openAIKey.reset();
    AppState& state = make();
    state.keys().testAPIKey(ModelProvider::openai);
    EXPECT_FALSE(state.keys().isTestingOpenAIKey());
    EXPECT_TRUE(rig.keyTester->tested().isEmpty());
}

TEST_F(AppStateKeys, OpenAIResultsGoToTheirOwnFields)
{
    rig.openAIKey = QStringLiteral("sk-proj-abcdef");
    rig.keyTester->open();
    rig.keyTester->setOutcome(QStringLiteral("sk-proj-abcdef"), APIKeyTestOutcome::okRateLimited);
    AppState& state = make();
    state.keys().testAPIKey(ModelProvider::openai);
    EXPECT_TRUE(state.keys().isTestingOpenAIKey());
    ASSERT_TRUE(waitForTests(state));
    ASSERT_TRUE(state.keys().openAIKeyTestResult().has_value());
    EXPECT_EQ(state.keys().openAIKeyTestResult()->outcome, APIKeyTestOutcome::okRateLimited);
    EXPECT_EQ(state.keys().geminiKeyTestResult(), std::nullopt);
    EXPECT_EQ(keyTestLines(), QStringList{QStringLiteral("api key test (openai): okRateLimited")});
}

TEST_F(AppStateKeys, ARefreshWithoutAKeyClearsTheOldResult)
{
    rig.keyTester->setOutcome(QStringLiteral("AIza-test-key"), APIKeyTestOutcome::ok);
    AppState& state = make();
    ASSERT_NO_FATAL_FAILURE(finishGeminiTest(state, QStringLiteral("AIza-test-key")));
    rig.geminiKey.reset();
    state.keys().refreshAPIKeyStatus();
    EXPECT_FALSE(state.keys().hasAPIKey());
    EXPECT_EQ(state.keys().apiKeyPrefix(), QStringLiteral("未設定"));
    EXPECT_EQ(state.keys().geminiKeyTestResult(), std::nullopt);
}

} // namespace
