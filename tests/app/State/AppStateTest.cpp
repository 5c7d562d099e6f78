#include "State/AppState.h"
#include "Audio/AudioRecorder.h"
#include "Audio/InputDevices.h"
#include "Dictation/DictationSession.h"
#include "Dictation/Paster.h"
#include "History/History.h"
#include "Keys/APIKeys.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Reports/Reports.h"
#include "Shell/Permissions.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "Shell/Updates/Updates.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class AppStateObject : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults()) { return rig.make(config); }
    AppState& state() { return rig.state(); }
    double now() const { return rig.clock.referenceSeconds(); }

    AppStateRig rig;
};

// ---- Which key is missing ----

struct MissingKeyCase {
    bool gemini;
    bool openAI;
    QString model;
    ModelUse use;
    std::optional<ModelProvider> expected;
};

class AppStateMissingKey : public AppStateObject,
                           public ::testing::WithParamInterface<MissingKeyCase> { };

TEST_P(AppStateMissingKey, NamesTheProviderWhoseKeyIsNeeded)
{
    const MissingKeyCase& c = GetParam();
    rig.geminiKey = c.gemini ? std::optional<QString>("AIza") : std::nullopt;
    rig.openAIKey = c.openAI ? std::optional<QString>("sk-1") : std::nullopt;
    make();
    EXPECT_EQ(state().keys().missingKeyProvider(c.model, c.use), c.expected);
}

constexpr auto gemini = ModelProvider::gemini;
constexpr auto openai = ModelProvider::openai;
const std::optional<ModelProvider> none;

INSTANTIATE_TEST_SUITE_P(Keys, AppStateMissingKey,
    ::testing::Values(
        // No key at all: the recommended choice asks for OpenAI, a preset for its provider.
        MissingKeyCase{false, false, "default", ModelUse::dictate, openai},
        MissingKeyCase{false, false, "no-such-model", ModelUse::edit, openai},
        MissingKeyCase{false, false, "gemini-3.6-flash", ModelUse::dictate, gemini},
        MissingKeyCase{false, false, "gpt-6-luna", ModelUse::dictate, openai},
        // A live model exists for dictation only.
        MissingKeyCase{false, false, "gemini-3.5-transcribe-live", ModelUse::edit, openai},
        MissingKeyCase{true, false, "gpt-6-luna", ModelUse::dictate, openai},
        MissingKeyCase{true, false, "default", ModelUse::dictate, none},
        MissingKeyCase{false, true, "gemini-3.6-flash", ModelUse::custom, gemini},
        MissingKeyCase{false, true, "default", ModelUse::dictate, none},
        MissingKeyCase{true, true, "gemini-3.6-flash", ModelUse::dictate, none},
        MissingKeyCase{true, true, "gpt-transcribe", ModelUse::dictate, none},
        MissingKeyCase{true, true, "default", ModelUse::file, none}));

// ---- Models of the recording modes ----

struct ModelCase {
    RecordingMode mode;
    bool forceLiveFallback;
    QString model;
    ModelUse use;
};

class AppStateTranscriptionModel : public AppStateObject,
                                   public ::testing::WithParamInterface<ModelCase> { };

TEST_P(AppStateTranscriptionModel, TakesTheModeModelFromTheConfiguration)
{
    const ModelCase& c = GetParam();
    AppConfig config = AppConfig::defaults();
    config.model = QStringLiteral("gemini-3.5-transcribe-live");
    config.editModel = QStringLiteral("gpt-6-luna");
    config.customModels = {QStringLiteral("gemini-3.6-flash"), QStringLiteral("gpt-6-luna")};
    make(config);
    EXPECT_EQ(state().transcriptionModel(c.mode, c.forceLiveFallback),
        (AppState::ModelChoice{c.model, c.use}));
}

INSTANTIATE_TEST_SUITE_P(Modes, AppStateTranscriptionModel,
    ::testing::Values(
        ModelCase{RecordingMode::dictate(), false, "gemini-3.5-transcribe-live", ModelUse::dictate},
        ModelCase{RecordingMode::dictate(), true, "gemini-3.8-flash", ModelUse::dictate},
        ModelCase{RecordingMode::edit(), true, "gpt-6-luna", ModelUse::edit},
        ModelCase{RecordingMode::custom(0), false, "gemini-3.6-flash", ModelUse::custom},
        ModelCase{RecordingMode::custom(1), false, "gpt-6-luna", ModelUse::custom},
        ModelCase{RecordingMode::custom(4), false, "default", ModelUse::custom},
        ModelCase{RecordingMode::custom(7), false, "default", ModelUse::custom}));

TEST_F(AppStateObject, ResolvesTheRecommendedChoiceByTheKeysAtHand)
{
    make();
    EXPECT_EQ(state().resolvedModelForExecution("gemini-3.7-flash", ModelUse::dictate),
        QStringLiteral("gemini-3.8-flash"));
    EXPECT_EQ(state().resolvedModelForExecution("default", ModelUse::dictate),
        QStringLiteral("gemini-3.8-flash"));
    rig.openAIKey = QStringLiteral("sk-1");
    state().keys().refreshOpenAIKeyStatus();
    EXPECT_EQ(
        state().resolvedModelForExecution("default", ModelUse::edit), QStringLiteral("gpt-6-luna"));
}

// ---- Keys ----

TEST_F(AppStateObject, KeysAreTrimmedAndAMissingKeyThrowsTheProviderError)
{
    rig.geminiKey = QStringLiteral("  AIza-key\n");
    rig.openAIKey = QStringLiteral(" \t\n");
    make();
    EXPECT_EQ(state().keys().apiKey(ModelProvider::gemini), QStringLiteral("AIza-key"));
    try {
        state().keys().apiKey(ModelProvider::openai);
        FAIL() << "no error";
    } catch (const OpenAIError& error) {
        EXPECT_EQ(error, OpenAIError::missingAPIKey());
    }
    rig.geminiKey.reset();
    try {
        state().keys().apiKey(ModelProvider::gemini);
        FAIL() << "no error";
    } catch (const GeminiError& error) {
        EXPECT_EQ(error, GeminiError::api(QStringLiteral("Gemini APIキーが設定されていません")));
    }
}

TEST_F(AppStateObject, PublishesMaskedKeyPrefixes)
{
    rig.geminiKey = QStringLiteral(" AIzaSyExample ");
    rig.openAIKey = QStringLiteral("sk");
    make();
    EXPECT_TRUE(state().keys().hasAPIKey());
    EXPECT_EQ(state().keys().apiKeyPrefix(), QStringLiteral("AIza••••"));
    EXPECT_EQ(state().keys().openAIKeyPrefix(), QStringLiteral("sk••••"));

    rig.geminiKey.reset();
    state().keys().refreshAPIKeyStatus();
    EXPECT_FALSE(state().keys().hasAPIKey());
    EXPECT_EQ(state().keys().apiKeyPrefix(), QStringLiteral("未設定"));
}

struct EnvironmentKeyCase {
    const char* name;
    std::optional<QString> stored;
    QByteArray environment;
    std::optional<QString> expected;
};

class AppStateEnvironmentKey : public AppStateObject,
                               public ::testing::WithParamInterface<EnvironmentKeyCase> { };

TEST_P(AppStateEnvironmentKey, ConstructionImportsTheKeyOnlyIntoAnEmptyItem)
{
    const EnvironmentKeyCase& c = GetParam();
    QFile env(QDir(rig.dir.path()).filePath(QStringLiteral(".env")));
    ASSERT_TRUE(env.open(QIODevice::WriteOnly));
    env.write(c.environment);
    env.close();
    rig.openAIKey = c.stored;
    make();
    EXPECT_EQ(rig.openAIKey, c.expected);
    EXPECT_EQ(
        state().keys().hasOpenAIKey(), APIKeyStartupPolicy::normalized(c.expected).has_value());
}

INSTANTIATE_TEST_SUITE_P(Environment, AppStateEnvironmentKey,
    ::testing::Values(
        EnvironmentKeyCase{"empty", std::nullopt, "OPENAI_API_KEY= sk-env \n", "sk-env"},
        EnvironmentKeyCase{"blank", " \n", "OPENAI_API_KEY=sk-env\n", "sk-env"},
        EnvironmentKeyCase{"stored", "sk-stored", "OPENAI_API_KEY=sk-env\n", "sk-stored"},
        EnvironmentKeyCase{"noLine", std::nullopt, "GEMINI_API_KEY=AIza\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Generate context ----

TEST_F(AppStateObject, TheGenerateContextLogsToTheLog)
{
    make();
    const GeminiGenerateContext context = state().geminiGenerateContext("dictate", 2.5);
    EXPECT_EQ(context.mode, QStringLiteral("dictate"));
    EXPECT_DOUBLE_EQ(context.audioSeconds, 2.5);
    context.write(QStringLiteral("api send model=x"));
    EXPECT_EQ(rig.logLines().last(), QStringLiteral("api send model=x"));
}

// ---- Observers ----

TEST_F(AppStateObject, TheDraftIsReplacedOnlyWhenTheSettingsPageWouldShowADifference)
{
    make();
    QSignalSpy draftChanged(&state().settings(), &Settings::settingsDraftChanged);
    AppConfig config = state().config();
    config.barOrigin = StoredBarOrigin{10, 20};
    config.uiScale = 1.25;
    state().setConfig(config);
    EXPECT_EQ(draftChanged.size(), 0);

    config.unknown.insert(QStringLiteral("failure_dialog"), false);
    state().setConfig(config);
    EXPECT_EQ(draftChanged.size(), 1);
    EXPECT_FALSE(state().settings().settingsDraft().failureDialog);

    config.hotkey = QStringLiteral("cmd+k");
    state().setConfig(config);
    EXPECT_EQ(draftChanged.size(), 2);
    EXPECT_EQ(state().settings().settingsDraft().draft.hotkey, QStringLiteral("cmd+k"));
}

TEST_F(AppStateObject, TheLastWarningIsRemembered)
{
    make();
    EXPECT_EQ(state().dictation().lastWarningStatusText(), std::nullopt);
    state().dictation().setStatusText(QStringLiteral("⚠ 失敗しました"));
    state().dictation().setStatusText(QStringLiteral("録音中 1s"));
    EXPECT_EQ(state().dictation().lastWarningStatusText(), QStringLiteral("⚠ 失敗しました"));
}

// ---- Error display ----

struct ErrorCase {
    const char* name;
    QString message;
    std::optional<QString> hint;
    std::optional<QString> record;
    bool extend;
    double shownFor;
    bool retry;
    QString status;
};

class AppStateError : public AppStateObject, public ::testing::WithParamInterface<ErrorCase> { };

TEST_P(AppStateError, ShowsTheMessageForItsTimeAndOffersTheRetry)
{
    const ErrorCase& c = GetParam();
    make();
    state().dictation().setError(c.message, c.hint, c.record, c.extend);
    EXPECT_EQ(state().dictation().phase(), AppPhase::error(now() + c.shownFor));
    EXPECT_EQ(state().dictation().statusText(), c.status);
    EXPECT_EQ(state().dictation().statusHint(), c.hint);
    EXPECT_EQ(state().dictation().floatingBarRetryRecordID(), c.retry ? c.record : std::nullopt);

    rig.clock.advance(c.shownFor);
    state().tick(now());
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(state().dictation().statusHint(), std::nullopt);
    EXPECT_EQ(state().dictation().floatingBarRetryRecordID(), std::nullopt);
}

const QString keptHint
    = QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴");

INSTANTIATE_TEST_SUITE_P(Errors, AppStateError,
    ::testing::Values(
        ErrorCase{"plain", "失敗", std::nullopt, std::nullopt, true, 4, false, "⚠ 失敗"},
        ErrorCase{"signed", "⚠ 失敗", std::nullopt, std::nullopt, true, 4, false, "⚠ 失敗"},
        ErrorCase{"hintExtended", "失敗", keptHint, "2026-01-15T09:00:00", true, 8, true, "⚠ 失敗"},
        ErrorCase{
            "hintNotExtended", "失敗", keptHint, "2026-01-15T09:00:00", false, 4, true, "⚠ 失敗"},
        ErrorCase{"hintWithoutRecord", "失敗", keptHint, std::nullopt, true, 8, false, "⚠ 失敗"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateObject, TheRetryActionOpensTheFailedRecordInTheHistory)
{
    make();
    int shown = 0;
    QObject::connect(&state().shell(), &Shell::mainWindowRequested, &state(), [&] { ++shown; });
    state().dictation().setError(
        QStringLiteral("失敗"), keptHint, QStringLiteral("2026-01-15T09:00:00"), true);
    state().dictation().openFailedRecord();
    EXPECT_EQ(state().history().pendingHistorySelectionID(), QStringLiteral("2026-01-15T09:00:00"));
    EXPECT_EQ(state().shell().selectedPage(), MainPage::history);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(state().dictation().floatingBarRetryRecordID(), std::nullopt);

    // Without a failed record on show the click opens nothing.
    state().dictation().openFailedRecord();
    EXPECT_EQ(shown, 1);
}

// ---- Input devices ----

TEST_F(AppStateObject, DeviceNamesAreRememberedAcrossRefreshes)
{
    rig.devices = {AudioInputDevice{1, "a", "Mic A"}, AudioInputDevice{2, "b", "Mic B"}};
    make();
    EXPECT_EQ(state().devices().inputDevices(), rig.devices);

    rig.devices = {AudioInputDevice{1, "a", "Renamed A"}};
    state().devices().refresh();
    EXPECT_EQ(state().devices().knownInputDeviceNames(),
        (InputDevices::DeviceNames{{"a", "Renamed A"}, {"b", "Mic B"}}));

    rig.devicesFail = true;
    state().devices().refresh();
    EXPECT_TRUE(state().devices().inputDevices().isEmpty());
    EXPECT_EQ(state().devices().knownInputDeviceNames().size(), 2);
    EXPECT_EQ(rig.logLines().last(),
        QStringLiteral("input device enumeration FAILED: "
                       "オーディオデバイス一覧の取得に失敗しました (OSStatus -1)"));
}

// ---- Construction ----

TEST_F(AppStateObject, ConstructionLoadsTheStoredStateAndShowsTheIdleText)
{
    AppConfig config = AppConfig::defaults();
    config.hotkey = QStringLiteral("a+b+hyper");
    config.uiScale = 1.3;
    HistoryRecord record;
    record.ts = DataStore::historyTimestamp(rig.clock.now());
    record.text = QStringLiteral("こんにちは");
    record.dur = 1.5;
    record.elapsed = 2.0;
    rig.store->addHistory(record);
    rig.store->addUsage(1.5, rig.clock.now(), ModelProvider::gemini);
    make(config);
    EXPECT_EQ(state().config(), rig.store->loadConfig());
    EXPECT_EQ(state().settings().settingsDraft(), DesktopSettingsDraft(state().config()));
    EXPECT_DOUBLE_EQ(state().shell().uiScale(), 1.25);
    ASSERT_EQ(state().history().history().size(), 1);
    EXPECT_EQ(state().history().history().first().text, QStringLiteral("こんにちは"));
    EXPECT_EQ(state().history().usage().todayRequests, 1);
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("[A+B+HYPER] で録音"));
    EXPECT_TRUE(state().permissions().isAccessibilityTrusted());
    EXPECT_EQ(state().reports().launchDate(), rig.clock.now());
}

TEST_F(AppStateObject, RunsOnTheDesktopsOwnServices)
{
    RealServices real;
    real.recorder = true;
    real.paster = true;
    AppState& state = rig.make(AppConfig::defaults(), real);
    EXPECT_NE(dynamic_cast<AudioRecorder*>(&state.recorder()), nullptr);
    EXPECT_NE(dynamic_cast<Paster*>(&state.paster()), nullptr);

    // The configuration savers write through the store.
    state.shell().applyZoom(1.6, true);
    EXPECT_DOUBLE_EQ(state.shell().uiScale(), 1.5);
    EXPECT_DOUBLE_EQ(rig.store->loadConfig().uiScale, 1.5);
    EXPECT_DOUBLE_EQ(state.config().uiScale, 1.5);
}

// One field of the services emptied.
struct EmptyServiceCase {
    const char* field;
    std::function<void(AppServices&)> empty;
};

TEST_F(AppStateObject, RefusesAnEmptyServiceByName)
{
    const EmptyServiceCase cases[] = {
        {"store", [](AppServices& s) { s.store = {}; }},
        {"logger", [](AppServices& s) { s.logger = {}; }},
        {"inputDevices", [](AppServices& s) { s.inputDevices = {}; }},
        {"recorder", [](AppServices& s) { s.recorder = {}; }},
        {"outputMuter", [](AppServices& s) { s.outputMuter = {}; }},
        {"sound", [](AppServices& s) { s.sound = {}; }},
        {"audioUploadWriter", [](AppServices& s) { s.audioUploadWriter = {}; }},
        {"audioDurationLoader", [](AppServices& s) { s.audioDurationLoader = {}; }},
        {"paster", [](AppServices& s) { s.paster = {}; }},
        {"gemini", [](AppServices& s) { s.gemini = {}; }},
        {"openAI", [](AppServices& s) { s.openAI = {}; }},
        {"geminiKeychain", [](AppServices& s) { s.geminiKeychain = {}; }},
        {"openAIKeychain", [](AppServices& s) { s.openAIKeychain = {}; }},
        {"keyTester", [](AppServices& s) { s.keyTester = {}; }},
        {"liveClients", [](AppServices& s) { s.liveClients = {}; }},
        {"hotkeys", [](AppServices& s) { s.hotkeys = {}; }},
        {"fnMonitor", [](AppServices& s) { s.fnMonitor = {}; }},
        {"captureTap", [](AppServices& s) { s.captureTap = {}; }},
        {"systemShortcuts", [](AppServices& s) { s.systemShortcuts = {}; }},
        {"activity", [](AppServices& s) { s.activity = {}; }},
        {"loginItems", [](AppServices& s) { s.loginItems = {}; }},
        {"workspace", [](AppServices& s) { s.workspace = {}; }},
        {"settingsPanels", [](AppServices& s) { s.settingsPanels = {}; }},
        {"screenCapturePermission", [](AppServices& s) { s.screenCapturePermission = {}; }},
        {"screenshots", [](AppServices& s) { s.screenshots = {}; }},
        {"screenshotSession", [](AppServices& s) { s.screenshotSession = {}; }},
        {"screenshotPopup", [](AppServices& s) { s.screenshotPopup = {}; }},
        {"alerts", [](AppServices& s) { s.alerts = {}; }},
        {"platform", [](AppServices& s) { s.platform = {}; }},
        {"clock", [](AppServices& s) { s.clock = {}; }},
        {"timer", [](AppServices& s) { s.timer = {}; }},
        {"screen", [](AppServices& s) { s.screen = {}; }},
        {"errorReport.now", [](AppServices& s) { s.errorReport.now = {}; }},
        {"errorReport.after", [](AppServices& s) { s.errorReport.after = {}; }},
        {"errorReport.sampleMemory", [](AppServices& s) { s.errorReport.sampleMemory = {}; }},
        {"errorReport.destination", [](AppServices& s) { s.errorReport.destination = {}; }},
    };
    const AppServices complete = rig.services();
    for (const EmptyServiceCase& c : cases) {
        AppServices services = complete;
        c.empty(services);
        try {
            AppState state(services);
            ADD_FAILURE() << c.field << ": built without it";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(
                std::string(error.what()), std::string("AppServices.") + c.field + " is empty");
        }
    }
    // Nothing was built from an incomplete set: the data directory holds no log line.
    EXPECT_TRUE(rig.logLines().isEmpty()) << rig.logLines().join('\n').toStdString();

    // The complete set builds a working state.
    AppState state(complete);
    EXPECT_EQ(state.config(), rig.store->loadConfig());
}

TEST_F(AppStateObject, WithoutSyntheticKeysAccessibilityIsNotTrusted)
{
    rig.platform.keys.available = false;
    make();
    EXPECT_FALSE(state().permissions().isAccessibilityTrusted());
}

// ---- Published fields ----

TEST_F(AppStateObject, PublishedSettersEmitOnlyOnChange)
{
    make();
    QSignalSpy changed(&state().dictation(), &DictationSession::statusTextChanged);
    state().dictation().setStatusText(QStringLiteral("a"));
    state().dictation().setStatusText(QStringLiteral("a"));
    state().dictation().setStatusText(QStringLiteral("b"));
    EXPECT_EQ(changed.size(), 2);
}

} // namespace

// ---- Update check ----

// The tick ends a check nobody answered once 20 s have passed since it started, dated by
// the tick.
TEST_F(AppStateObject, TheTickFailsAnUnansweredUpdateCheckAfterTwentySeconds)
{
    make();
    Updates& updates = state().updates();
    updates.reduceUpdateCheck(UpdateCheckEvent::userRequested(), rig.clock.now());
    ASSERT_TRUE(updates.updateCheck().isChecking());
    rig.clock.advance(19.9);
    state().tick(now());
    EXPECT_TRUE(updates.updateCheck().isChecking());
    rig.clock.advance(0.1);
    state().tick(now());
    const UpdateCheckState failed = updates.updateCheck();
    EXPECT_EQ(failed.kind, UpdateCheckState::Kind::failed);
    EXPECT_EQ(failed.message, "確認できませんでした。しばらくしてからもう一度お試しください");
    EXPECT_LE(std::abs(failed.date.msecsTo(rig.clock.now())), 1);
    // Nothing runs any more, so later ticks leave the failure as it is.
    rig.clock.advance(60);
    state().tick(now());
    EXPECT_EQ(updates.updateCheck(), failed);
}
