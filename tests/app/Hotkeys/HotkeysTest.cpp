#include "Hotkeys/Hotkeys.h"

#include "Hotkeys/Capture/HotkeyCaptureTapTranslator.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyCaptureTap.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"

#include "fakes/FakeFnKeyMonitor.h"
#include "fakes/FakeGlobalHotkeyBackend.h"
#include "fakes/FakeSystemShortcuts.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

using Target = HotkeyCaptureTarget;
using Result = HotkeyCaptureResult;

constexpr quint64 shift = HotkeyCaptureTapTranslator::shiftFlag;
constexpr quint64 command = HotkeyCaptureTapTranslator::commandFlag;

// The object alone over its own fakes: an in-memory desktop for the hotkeys and the grab,
// a scripted fn key, a desktop shortcut on Shift+Super+D and a log of its own. The state
// only gives the configuration (fn for dictation) and the permission to watch the keyboard.
class HotkeysAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet(
            AppStateRig::configWith([](AppConfig& c) { c.hotkey = QStringLiteral("fn"); }));
        hotkeys = std::make_unique<Hotkeys>(*state, std::make_shared<GlobalHotkeyManager>(backend),
            fnMonitor, tap, shortcuts, activity, backend,
            std::make_shared<AppLogger>(logDir.path()));
        hotkeys->registerHotkeys(state->config(), true);
    }

    QStringList log() const { return AppStateRig::logLinesIn(logDir.path()); }

    void press(quint32 keyCode, quint64 flags)
    {
        ASSERT_TRUE(backend.keyboardHandler) << "no keyboard grab";
        backend.keyboardHandler(HotkeyCaptureTapTranslator::keyDownType, keyCode, flags);
    }

    AppStateRig rig;
    AppState* state = nullptr;
    QTemporaryDir logDir;
    FakeGlobalHotkeyBackend backend;
    std::shared_ptr<FakeFnKeyMonitor> fnMonitor = std::make_shared<FakeFnKeyMonitor>();
    // Kept here too, so that only the object can let the keyboard go.
    std::shared_ptr<HotkeyCaptureTap> tap = std::make_shared<HotkeyCaptureTap>(backend);
    std::shared_ptr<FakeSystemShortcuts> shortcuts = [] {
        auto made = std::make_shared<FakeSystemShortcuts>();
        made->shortcuts.insert(QStringLiteral("shift+cmd+d"), QStringLiteral("辞書で調べる"));
        return made;
    }();
    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
    std::unique_ptr<Hotkeys> hotkeys;
};

TEST_F(HotkeysAlone, ACaptureSuspendsTheKeysAndTheCapturedKeyIsCheckedAgainstTheDesktop)
{
    ASSERT_EQ(backend.registeredIds(), QList<quint32>({2, 9, 10}));
    ASSERT_TRUE(fnMonitor->running);

    hotkeys->beginHotkeyCapture(Target::edit(), QStringLiteral("shift+opt+space"));
    EXPECT_TRUE(backend.registered.isEmpty());
    EXPECT_FALSE(fnMonitor->running);
    EXPECT_TRUE(hotkeys->isCaptureTapActive());

    press(2, shift | command);
    EXPECT_EQ(hotkeys->hotkeyCaptureResult(), Result::captured(Target::edit(), "shift+cmd+d"));
    EXPECT_EQ(hotkeys->hotkeyAvailability().value(Target::edit()),
        HotkeyAvailability::systemShortcut(QStringLiteral("辞書で調べる")));
    // Back as the state's configuration has them.
    EXPECT_FALSE(backend.isKeyboardGrabbed());
    EXPECT_EQ(backend.registeredIds(), QList<quint32>({2, 9, 10}));
    EXPECT_TRUE(fnMonitor->running);
    EXPECT_TRUE(log().contains(QStringLiteral("hotkey check shift+cmd+d: system(辞書で調べる)")));
    EXPECT_TRUE(rig.platform.hotkeys.registered.isEmpty()) << "the state's own hotkeys untouched";
}

TEST_F(HotkeysAlone, LosingTheFocusOrTheObjectEndsTheCapture)
{
    hotkeys->beginHotkeyCapture(Target::launcher(), QStringLiteral("cmd+opt+space"));
    activity->active = false;
    press(2, shift | command);
    EXPECT_EQ(
        hotkeys->hotkeyCaptureResult(), Result::canceled(Target::launcher(), "cmd+opt+space"));
    EXPECT_FALSE(hotkeys->hotkeyCaptureCancelFeedback().value(Target::launcher()).isEmpty());
    EXPECT_FALSE(backend.isKeyboardGrabbed());

    activity->active = true;
    hotkeys->beginHotkeyCapture(Target::launcher(), QStringLiteral("cmd+opt+space"));
    ASSERT_TRUE(backend.isKeyboardGrabbed());
    hotkeys.reset();
    EXPECT_FALSE(backend.isKeyboardGrabbed());
}

} // namespace
