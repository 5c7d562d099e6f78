#include "Dictation/DictationSession.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyParseError.h"
#include "Hotkeys/HotkeyRegistrationError.h"
#include "Hotkeys/Hotkeys.h"
#include "Shell/Permissions.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 10000;
using Kind = GlobalHotkeyBackend::EventKind;
using Target = HotkeyRegistrationTarget;

constexpr auto configWith = &AppStateRig::configWith;

const QString refusedScreenshot
    = QStringLiteral("スクリーンショットを撮る Alt+Super+4 は使えません。他のアプリかデスクトップ"
                     "が使っています。別のキーにしてください");

class AppStateHotkeys : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults())
    {
        return rig.makeQuiet(config);
    }
    AppState& state() { return rig.state(); }
    Hotkeys& hotkeys() { return rig.state().hotkeys(); }
    FakeGlobalHotkeyBackend& backend() { return rig.platform.hotkeys; }
    FakeFnKeyMonitor& fn() { return *rig.fnMonitor; }

    // What registerHotkeys threw, as text: "" when it returned.
    QString registerHotkeys(const AppConfig& config, bool updatesFailureState)
    {
        try {
            hotkeys().registerHotkeys(config, updatesFailureState);
        } catch (const LocalizedError& error) {
            return error.description();
        }
        return {};
    }

    static void waitFor(const std::function<bool()>& condition)
    {
        ASSERT_TRUE(QTest::qWaitFor(condition, waitMs));
    }
    void waitForRecording()
    {
        waitFor([&] { return state().dictation().phase().is<AppPhase::Recording>(); });
    }

    AppStateRig rig;
};

TEST_F(AppStateHotkeys, StartRegistersTheDefaultsAndTheIdleLineShowsTheDictationKey)
{
    make();
    state().start();

    EXPECT_EQ(backend().registeredIds(), QList<quint32>({1, 2, 9, 10}));
    EXPECT_EQ(rig.newLogLines(),
        QStringList{
            "hotkeys registered: shift+cmd+space, shift+opt+space, cmd+opt+space, cmd+opt+4"});
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("[Shift+Super+Space] で録音"));
    EXPECT_EQ(hotkeys().hotkeyRegistrationFailure(), std::nullopt);
    EXPECT_FALSE(fn().running);
}

TEST_F(AppStateHotkeys, IdleLineShowsAKeyThatDoesNotParseUpperCased)
{
    make(configWith([](AppConfig& c) { c.hotkey = QStringLiteral("cmd+hyper"); }));
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("[Super+HYPER] で録音"));
}

TEST_F(AppStateHotkeys, TheFnKeyAloneGoesToTheMonitorAndTheRestToTheDesktop)
{
    make(configWith([](AppConfig& c) { c.hotkey = QStringLiteral("fn"); }));
    state().start();

    EXPECT_EQ(backend().registeredIds(), QList<quint32>({2, 9, 10}));
    EXPECT_TRUE(fn().running);
    EXPECT_EQ(rig.newLogLines(),
        QStringList{"hotkeys registered: fn, shift+opt+space, cmd+opt+space, cmd+opt+4"});
}

TEST_F(AppStateHotkeys, ARefusedKeyUndoesAllAndPublishesTheFailureOnlyWhenAsked)
{
    make();
    backend().refusedKeyCodes = {21};

    EXPECT_EQ(registerHotkeys(AppConfig::defaults(), false), refusedScreenshot);
    EXPECT_EQ(hotkeys().hotkeyRegistrationFailure(), std::nullopt);

    EXPECT_EQ(registerHotkeys(AppConfig::defaults(), true), refusedScreenshot);
    ASSERT_TRUE(hotkeys().hotkeyRegistrationFailure().has_value());
    EXPECT_EQ(hotkeys().hotkeyRegistrationFailure()->keyDisplays,
        QList<QString>{QStringLiteral("スクリーンショットを撮る Alt+Super+4")});
    EXPECT_TRUE(backend().registered.isEmpty()) << "dictation, edit and launcher released too";
    EXPECT_TRUE(rig.newLogLines().isEmpty()) << "callers log";

    // A later success clears the record only when it may publish.
    backend().refusedKeyCodes.clear();
    EXPECT_EQ(registerHotkeys(AppConfig::defaults(), false), QString());
    EXPECT_TRUE(hotkeys().hotkeyRegistrationFailure().has_value());
    EXPECT_EQ(registerHotkeys(AppConfig::defaults(), true), QString());
    EXPECT_EQ(hotkeys().hotkeyRegistrationFailure(), std::nullopt);
}

TEST_F(AppStateHotkeys, StartLogsAFailedRegistration)
{
    make();
    backend().refusedKeyCodes = {21};
    state().start();
    EXPECT_EQ(rig.newLogLines(), QStringList{"hotkey registration FAILED: " + refusedScreenshot});
}

TEST_F(AppStateHotkeys, ABadOrSharedKeyChangesNothing)
{
    make(configWith([](AppConfig& c) { c.hotkey = QStringLiteral("fn"); }));
    backend().refusedKeyCodes = {21};
    (void)registerHotkeys(state().config(), true);
    const auto failure = hotkeys().hotkeyRegistrationFailure();
    backend().refusedKeyCodes.clear();
    ASSERT_EQ(registerHotkeys(state().config(), false), QString());
    rig.newLogLines();
    const int fnStarts = fn().starts;

    EXPECT_EQ(registerHotkeys(
                  configWith([](AppConfig& c) { c.editHotkey = QStringLiteral("hyper+a"); }), true),
        QStringLiteral("対応していないキー: hyper"));
    EXPECT_EQ(registerHotkeys(configWith([](AppConfig& c) {
        c.customPrompts[0].hotkey = QStringLiteral("cmd+opt+4");
    }),
                  true),
        QStringLiteral("同じキーが複数の項目に割り当てられています：『カスタム1』と"
                       "『スクリーンショットを撮る』（Alt+Super+4）"));

    EXPECT_EQ(backend().registeredIds(), QList<quint32>({2, 9, 10}));
    EXPECT_EQ(hotkeys().hotkeyRegistrationFailure(), failure);
    EXPECT_TRUE(fn().running);
    EXPECT_EQ(fn().starts, fnStarts);
    EXPECT_TRUE(rig.newLogLines().isEmpty());
}

TEST_F(AppStateHotkeys, PressesReachTheStateThroughTheEventQueue)
{
    make(configWith([](AppConfig& c) { c.filePageHotkey = QStringLiteral("ctrl+f"); }));
    int shownMain = 0;
    QObject::connect(
        &state().shell(), &Shell::mainWindowRequested, &state(), [&shownMain] { ++shownMain; });
    state().start();

    backend().fire(Kind::pressed, 8);
    EXPECT_EQ(state().shell().selectedPage(), MainPage::home) << "not while the event is read";
    waitFor([&] { return shownMain == 1; });
    EXPECT_EQ(state().shell().selectedPage(), MainPage::fileTranscription);

    backend().fire(Kind::released, 8);
    backend().fire(Kind::pressed, 1);
    waitForRecording();
    EXPECT_EQ(rig.recorder->startsEntered(), 1);
    EXPECT_EQ(shownMain, 1);
}

TEST_F(AppStateHotkeys, AnEventAfterTheStateIsGoneDoesNothing)
{
    make();
    state().start();
    auto hotkeys = rig.hotkeys; // the manager outlives the state here
    backend().fire(Kind::pressed, 1);
    rig.destroy();
    QCoreApplication::processEvents();
    backend().fire(Kind::pressed, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.recorder->startsEntered(), 0);
}

// ---- The fn key ----

class AppStateFnKey : public AppStateHotkeys {
protected:
    AppState& makeWithFn(const QString& style, const std::function<void(AppConfig&)>& more = {})
    {
        AppConfig config = configWith([&](AppConfig& c) {
            c.hotkey = QStringLiteral("fn");
            c.recordStyle = style;
        });
        if (more)
            more(config);
        AppState& state = make(config);
        state.start();
        rig.newLogLines();
        return state;
    }
};

TEST_F(AppStateFnKey, ToggleStyleActsOnACleanTapAtItsRelease)
{
    makeWithFn(QStringLiteral("toggle"));

    fn().press();
    fn().chord();
    fn().release(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.recorder->startsEntered(), 0) << "a chorded tap does nothing";

    fn().press();
    EXPECT_EQ(rig.recorder->startsEntered(), 0);
    fn().release(true);
    waitForRecording();
}

TEST_F(AppStateFnKey, HoldStyleRecordsWhileFnIsDownAndAChordCancelsSilently)
{
    makeWithFn(QStringLiteral("hold"));

    fn().press();
    waitForRecording();
    fn().chord();

    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("[Fn] で録音"));
    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_TRUE(hotkeys().fnChordCanceled());
    EXPECT_TRUE(rig.newLogLines().contains(QStringLiteral("recording canceled by user")));

    fn().release(false); // the canceled press's release
    QCoreApplication::processEvents();
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(rig.recorder->startsEntered(), 1);

    // The next press starts afresh.
    rig.clock.advance(1);
    fn().press();
    EXPECT_FALSE(hotkeys().fnChordCanceled());
    waitFor([&] { return rig.recorder->startsEntered() == 2; });
}

TEST_F(AppStateFnKey, AChordDuringAPendingStartGivesTheStartUp)
{
    makeWithFn(QStringLiteral("hold"));
    rig.recorder->hold();

    fn().press();
    waitFor([&] { return rig.recorder->startsEntered() == 1; });
    ASSERT_TRUE(state().dictation().isRecordingStartPending());
    rig.newLogLines();
    fn().chord();

    EXPECT_TRUE(state().dictation().isRecordingStartCanceled());
    EXPECT_EQ(state().dictation().machine().phase, AppPhase::idle());
    EXPECT_EQ(state().dictation().machine().activeHoldMode, std::nullopt);
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("[Fn] で録音"));
    EXPECT_TRUE(rig.newLogLines().isEmpty());

    rig.recorder->release();
    waitFor([&] { return !state().dictation().isRecordingStartPending(); });
    EXPECT_FALSE(rig.recorder->running());
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
}

TEST_F(AppStateFnKey, HoldOnATargetThatDoesNotRecordBehavesLikeToggle)
{
    int shownMain = 0;
    makeWithFn(QStringLiteral("hold"), [](AppConfig& c) {
        c.hotkey = QStringLiteral("shift+cmd+space");
        c.filePageHotkey = QStringLiteral("fn");
    });
    QObject::connect(
        &state().shell(), &Shell::mainWindowRequested, &state(), [&shownMain] { ++shownMain; });

    fn().press();
    fn().chord();
    fn().release(false);
    EXPECT_EQ(shownMain, 0);
    fn().press();
    fn().release(true);
    EXPECT_EQ(shownMain, 1);
    EXPECT_EQ(state().shell().selectedPage(), MainPage::fileTranscription);
}

TEST_F(AppStateFnKey, MonitorRunsOnlyWithAnFnKeyNoCaptureAndTrust)
{
    makeWithFn(QStringLiteral("toggle"));
    ASSERT_TRUE(fn().running);

    hotkeys().beginHotkeyCapture(HotkeyCaptureTarget::dictate(), QStringLiteral("fn"));
    hotkeys().refreshFnMonitor();
    EXPECT_FALSE(fn().running);
    hotkeys().cancelHotkeyCapture(HotkeyCaptureCancelReason::userCanceled);
    hotkeys().refreshFnMonitor();
    EXPECT_TRUE(fn().running);

    rig.platform.keys.available = false;
    state().permissions().refreshAccessibilityPermissionStatus();
    EXPECT_FALSE(fn().running);
    rig.platform.keys.available = true;
    state().permissions().refreshAccessibilityPermissionStatus();
    EXPECT_TRUE(fn().running) << "restarts without a new registration";

    ASSERT_EQ(registerHotkeys(AppConfig::defaults(), true), QString());
    EXPECT_FALSE(fn().running);
}

} // namespace
