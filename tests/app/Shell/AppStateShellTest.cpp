#include "Audio/InputDevices.h"
#include "Dictation/DictationSession.h"
#include "Foundation/FileError.h"
#include "History/History.h"
#include "Hotkeys/Hotkeys.h"
#include "Reports/Reports.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Permissions.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>
#include <QWidget>
#include <gtest/gtest.h>

#include <limits>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr quint64 gib = quint64(1) << 30;

class AppStateShell : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults()) { return rig.make(config); }
    AppState& state() { return rig.state(); }
    double now() const { return rig.clock.referenceSeconds(); }

    // Lines of the log that begin with `prefix`.
    QStringList logLinesStarting(const QString& prefix) const
    {
        return rig.logLines().filter(
            QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)));
    }

    void writeHistoryLines(int count)
    {
        QFile file(QDir(rig.dir.path()).filePath(QStringLiteral("history.jsonl")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < count; ++i) {
            HistoryRecord record;
            record.ts = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc())
                            .addSecs(i)
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            record.text = QStringLiteral("記録%1").arg(i);
            file.write(record.toJsonLine() + '\n');
        }
    }

    AppStateRig rig;
};

// ---- Pages ----

struct PageCase {
    const char* name;
    MainPage page;
    bool usage, history, dictionary, devices;
};

class SelectPage : public AppStateShell, public ::testing::WithParamInterface<PageCase> { };

TEST_P(SelectPage, ReloadsWhatThePageShowsAndNothingElse)
{
    const PageCase& c = GetParam();
    AppState& state = make();
    // Everything changes behind the state's back.
    writeHistoryLines(305);
    rig.store->saveDictionary(
        {DictionaryEntry{DictionaryEntry::newID(), QStringLiteral("議事録"), {}, {}}});
    rig.store->addUsage(2.0, rig.clock.now(), ModelProvider::gemini);
    rig.devices = {AudioInputDevice{7, QStringLiteral("usb-mic"), QStringLiteral("USB マイク")}};
    QSignalSpy usage(&state.history(), &History::usageChanged);
    QSignalSpy history(&state.history(), &History::historyChanged);
    QSignalSpy dictionary(&state.history(), &History::dictionaryChanged);
    QSignalSpy devices(&state.devices(), &InputDevices::inputDevicesChanged);

    state.shell().selectPage(c.page);

    EXPECT_EQ(state.shell().selectedPage(), c.page);
    EXPECT_EQ(usage.size(), c.usage ? 1 : 0);
    EXPECT_EQ(history.size(), c.history ? 1 : 0);
    EXPECT_EQ(dictionary.size(), c.dictionary ? 1 : 0);
    EXPECT_EQ(devices.size(), c.devices ? 1 : 0);
    if (c.history) {
        // The newest 300 of the file, newest first.
        ASSERT_EQ(state.history().history().size(), 300);
        EXPECT_EQ(state.history().history().constFirst().text, QStringLiteral("記録304"));
        EXPECT_EQ(state.history().history().constLast().text, QStringLiteral("記録5"));
    }
}

INSTANTIATE_TEST_SUITE_P(AppStateShell, SelectPage,
    ::testing::Values(PageCase{"home", MainPage::home, true, false, false, false},
        PageCase{"history", MainPage::history, false, true, false, false},
        PageCase{"dictionary", MainPage::dictionary, false, false, true, false},
        PageCase{"settings", MainPage::settings, false, false, false, true},
        PageCase{"theme", MainPage::theme, false, false, false, false},
        PageCase{"fileTranscription", MainPage::fileTranscription, false, false, false, false},
        PageCase{"update", MainPage::update, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateShell, DictionaryPageFromOutsideReloadsShowsTheWindowAndAsksForFocus)
{
    AppState& state = make();
    rig.store->saveDictionary(
        {DictionaryEntry{DictionaryEntry::newID(), QStringLiteral("議事録"), {}, {}}});
    QStringList order;
    QObject::connect(&state.shell(), &Shell::mainWindowRequested, &state,
        [&] { order.append(QStringLiteral("show:%1").arg(state.history().dictionary().size())); });
    QObject::connect(&state.history(), &History::dictionaryFocusRequestChanged,
        [&] { order.append(QStringLiteral("focus")); });

    state.shell().showDictionaryPage();
    state.shell().showDictionaryPage();

    EXPECT_EQ(state.shell().selectedPage(), MainPage::dictionary);
    EXPECT_EQ(state.history().dictionaryFocusRequest(), 2);
    // The window comes forward with the fresh list, then the page focuses its input.
    EXPECT_EQ(order,
        (QStringList{QStringLiteral("show:1"), QStringLiteral("focus"), QStringLiteral("show:1"),
            QStringLiteral("focus")}));
}

// ---- Permissions ----

TEST_F(AppStateShell, PermissionPollWritesOnlyFlagsThatChanged)
{
    rig.platform.keys.available = true;
    rig.screenCapture->allowed = false;
    AppState& state = make();
    Permissions& permissions = state.permissions();
    EXPECT_TRUE(permissions.isAccessibilityTrusted());
    EXPECT_FALSE(permissions.isScreenCaptureAllowed());
    EXPECT_TRUE(state.hotkeys().isFnUsageNone());
    QSignalSpy trusted(&permissions, &Permissions::isAccessibilityTrustedChanged);
    QSignalSpy capture(&permissions, &Permissions::isScreenCaptureAllowedChanged);
    QSignalSpy fnNone(&state.hotkeys(), &Hotkeys::isFnUsageNoneChanged);

    permissions.refreshAccessibilityPermissionStatus();
    EXPECT_EQ(trusted.size() + capture.size() + fnNone.size(), 0);

    rig.platform.keys.available = false;
    rig.screenCapture->allowed = true;
    permissions.refreshAccessibilityPermissionStatus();
    permissions.refreshAccessibilityPermissionStatus();
    EXPECT_FALSE(permissions.isAccessibilityTrusted());
    EXPECT_TRUE(permissions.isScreenCaptureAllowed());
    EXPECT_EQ(trusted.size(), 1);
    EXPECT_EQ(capture.size(), 1);
    EXPECT_EQ(fnNone.size(), 0);
}

// ---- Questions and notices ----

TEST_F(AppStateShell, YesNoQuestionIsTrueOnlyForTheFirstButton)
{
    AppState& state = make();
    rig.alerts->responses = {AlertResponse{0, {}}, AlertResponse{1, {}}, AlertResponse{-1, {}}};
    QList<bool> answers;
    for (int i = 0; i < 3; ++i)
        state.shell().askYesNo(
            QStringLiteral("例を覚えますか？"), [&](bool yes) { answers.append(yes); });
    EXPECT_TRUE(answers.isEmpty()) << "answered only later";
    rig.alerts->answerAll();
    EXPECT_EQ(answers, (QList<bool>{true, false, false}));
    ASSERT_EQ(rig.alerts->requests.size(), 3);
    const AlertRequest& request = rig.alerts->requests.first();
    EXPECT_EQ(request.messageText, QStringLiteral("ボカペル"));
    EXPECT_EQ(request.informativeText, QStringLiteral("例を覚えますか？"));
    EXPECT_EQ(request.buttons, (QStringList{QStringLiteral("はい"), QStringLiteral("いいえ")}));
    EXPECT_FALSE(request.secureFieldSize.has_value());
}

TEST_F(AppStateShell, NoticesGoToTheirReceiversOrElseToAnAlert)
{
    AppState& state = make();
    state.shell().showErrorNotice(QStringLiteral("保存できませんでした"));
    state.shell().showInfoNotice(QStringLiteral("保存しました"));
    ASSERT_EQ(rig.alerts->requests.size(), 2);
    EXPECT_EQ(rig.alerts->requests[0].style, AlertRequest::Style::critical);
    EXPECT_EQ(rig.alerts->requests[0].messageText, QStringLiteral("ボカペル"));
    EXPECT_EQ(rig.alerts->requests[0].informativeText, QStringLiteral("保存できませんでした"));
    EXPECT_EQ(rig.alerts->requests[1].style, AlertRequest::Style::informational);

    QStringList shown;
    QObject::connect(&state.shell(), &Shell::errorNoticeRequested, &state,
        [&](const QString& text) { shown.append(QStringLiteral("E:") + text); });
    QObject::connect(&state.shell(), &Shell::infoNoticeRequested, &state,
        [&](const QString& text) { shown.append(QStringLiteral("I:") + text); });
    state.shell().showErrorNotice(QStringLiteral("a"));
    state.shell().showInfoNotice(QStringLiteral("b"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("E:a"), QStringLiteral("I:b")}));
    EXPECT_EQ(rig.alerts->requests.size(), 2);
}

// Nobody waits for a notice's alert: the caller goes on while it is open.
TEST_F(AppStateShell, ANoticeAlertIsShownWithoutWaitingForIt)
{
    AppState& state = make();
    state.shell().showErrorNotice(QStringLiteral("保存できませんでした"));
    EXPECT_EQ(rig.alerts->openCount(), 1);
    state.shell().showInfoNotice(QStringLiteral("保存しました"));
    EXPECT_EQ(rig.alerts->openCount(), 2);
    EXPECT_EQ(rig.alerts->requests.size(), 2);
    rig.alerts->answerAll();
    EXPECT_EQ(rig.alerts->openCount(), 0);
    EXPECT_EQ(rig.alerts->requests.size(), 2) << "an answer asks nothing more";
}

// ---- Launcher ----

TEST_F(AppStateShell, ClosingTheLauncherResetsItThenAsksTheWindowsOnce)
{
    Launcher& launcher = make().launcher();
    launcher.openLauncher();
    // The panel, once on screen.
    launcher.setLauncherPresentationVisible(true);
    QList<bool> closes;
    QObject::connect(&launcher, &Launcher::launcherCloseRequested, &launcher, [&](bool reactivate) {
        // Already closed when the panel hides, so its losing key status closes nothing.
        EXPECT_FALSE(launcher.isLauncherVisible());
        EXPECT_EQ(launcher.launcherSelectedIndex(), std::nullopt);
        EXPECT_FALSE(launcher.launcherPresentationVisible());
        closes.append(reactivate);
    });
    rig.newLogLines();

    launcher.closeLauncher(true);
    launcher.closeLauncher(false);

    EXPECT_EQ(closes, QList<bool>{true});
    EXPECT_FALSE(launcher.isLauncherVisible());
    EXPECT_EQ(launcher.launcherCompletedCardID(), std::nullopt);
    EXPECT_FALSE(launcher.launcherPresentationVisible());
    EXPECT_EQ(rig.newLogLines(), QStringList{QStringLiteral("launcher: closed")});
}

// ---- Memory ----

TEST_F(AppStateShell, MemoryWarnsOncePerNewWholeGibibyteAtMostOnceAMinute)
{
    AppState& state = make();
    quint64 footprint = gib + gib / 5; // 1.2 GiB
    int samples = 0;
    const auto sample = [&] {
        ++samples;
        return std::optional<MemoryFootprintSample>(
            MemoryFootprintSample{footprint, footprint + gib / 2, quint64(200) << 20, 0});
    };
    rig.clock.advance(3 * 3600 + 7 * 60);
    rig.newLogLines();

    state.reports().watchMemory(now(), sample);
    EXPECT_EQ(rig.newLogLines(),
        (QStringList{QStringLiteral("mem: WARN crossed 1 GB footprint=1.2 GB peak=1.7 GB "
                                    "malloc=200 MB uptime=3h07m phase=idle"),
            QStringLiteral("mem: diag windows=0 levels=0 history=0 themeImages=0 "
                           "recorderSamples=-1 statusTextLen=%1 phase=idle")
                .arg(state.dictation().statusText().size())}));

    // Within the minute: no sample at all.
    footprint = 3 * gib;
    state.reports().watchMemory(now() + 59.9, sample);
    EXPECT_EQ(samples, 1);
    // Below 2 GiB, then back down and up: quiet.
    footprint = gib + gib / 2;
    state.reports().watchMemory(now() + 60, sample);
    footprint = gib / 2;
    state.reports().watchMemory(now() + 120, sample);
    footprint = gib + 1;
    state.reports().watchMemory(now() + 180, sample);
    EXPECT_EQ(samples, 4);
    EXPECT_TRUE(rig.newLogLines().isEmpty());
    // A new whole GiB warns again, with its number.
    footprint = 2 * gib;
    state.reports().watchMemory(now() + 240, sample);
    EXPECT_EQ(state.reports().memoryStep(), 2);
    const QStringList lines = rig.newLogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("mem: WARN crossed 2 GB footprint=2.0 GB")));
}

TEST_F(AppStateShell, MemoryWithoutASampleWaitsForTheNextMinute)
{
    AppState& state = make();
    int samples = 0;
    state.reports().watchMemory(now(), [&] {
        ++samples;
        return std::optional<MemoryFootprintSample>();
    });
    state.reports().watchMemory(now() + 30, [&] {
        ++samples;
        return std::optional<MemoryFootprintSample>(MemoryFootprintSample{5 * gib, 5 * gib, 0, 0});
    });
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(state.reports().memoryStep(), 0);
}

TEST_F(AppStateShell, DiagnosticsSummaryCountsWindowsLevelsHistoryAndRecorderSamples)
{
    writeHistoryLines(3);
    AppState& state = make();
    state.dictation().levelMeter().append(0.5f);
    state.dictation().levelMeter().append(0.25f);
    state.dictation().setStatusText(QStringLiteral("👍🏽 完了"));
    QWidget window;
    const qsizetype windows = QApplication::topLevelWidgets().size();
    EXPECT_EQ(state.reports().memoryDiagnosticsSummary(),
        QStringLiteral("windows=%1 levels=2 history=3 themeImages=0 recorderSamples=-1 "
                       "statusTextLen=4 phase=idle")
            .arg(windows));
    // Applying the configured theme preloads its four pictures.
    state.shell().applyTheme();
    EXPECT_TRUE(
        state.reports().memoryDiagnosticsSummary().contains(QStringLiteral(" themeImages=4 ")))
        << state.reports().memoryDiagnosticsSummary().toStdString();
    state.dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), 0));
    EXPECT_TRUE(
        state.reports().memoryDiagnosticsSummary().endsWith(QStringLiteral(" phase=recording")));
}

TEST_F(AppStateShell, DiagnosticsSummaryReadsTheRecordersSampleCount)
{
    // The product's recorder counts its samples; the rig's fake does not.
    AppState& state = rig.make(AppConfig::defaults(), RealServices{.recorder = true});
    EXPECT_TRUE(
        state.reports().memoryDiagnosticsSummary().contains(QStringLiteral(" recorderSamples=0 ")))
        << state.reports().memoryDiagnosticsSummary().toStdString();
}

TEST_F(AppStateShell, PhaseNames)
{
    AppState& state = make();
    const std::pair<AppPhase, const char*> cases[] = {
        {AppPhase::idle(), "idle"},
        {AppPhase::recording(RecordingMode::dictate(), 1), "recording"},
        {AppPhase::processing(RecordingMode::edit(), 1), "processing"},
        {AppPhase::done(1), "done"},
        {AppPhase::error(1), "error"},
        {AppPhase::canceled(1), "canceled"},
    };
    for (const auto& [phase, name] : cases) {
        state.dictation().enterPhase(phase);
        EXPECT_EQ(state.reports().memoryPhaseName(), QString::fromUtf8(name));
    }
}

// ---- Zoom ----

struct ZoomCase {
    const char* name;
    double stored;
    double requested;
    bool save;
    double expectedScale;
    double expectedStored;
    int saves;
    int callbacks;
};

class ApplyZoom : public AppStateShell, public ::testing::WithParamInterface<ZoomCase> { };

TEST_P(ApplyZoom, SnapsToAStepSavesWhenAskedAndCallsBack)
{
    const ZoomCase& c = GetParam();
    AppConfig config = AppConfig::defaults();
    config.uiScale = c.stored;
    AppState& state = make(config);
    int callbacks = 0;
    QObject::connect(&state.shell(), &Shell::zoomApplied, &state, [&] { ++callbacks; });
    QSignalSpy configs(&state, &AppState::configChanged);

    state.shell().applyZoom(c.requested, c.save);

    EXPECT_DOUBLE_EQ(state.shell().uiScale(), c.expectedScale);
    EXPECT_DOUBLE_EQ(rig.store->loadConfig().uiScale, c.expectedStored);
    EXPECT_EQ(configs.size(), c.saves);
    EXPECT_EQ(callbacks, c.callbacks);
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(AppStateShell, ApplyZoom,
    ::testing::Values(ZoomCase{"snaps", 1.0, 1.3, true, 1.25, 1.25, 1, 1},
        ZoomCase{"nanToOne", 1.5, nan, true, 1.0, 1.0, 1, 1},
        ZoomCase{"zeroToOne", 1.5, 0, false, 1.0, 1.5, 0, 1},
        ZoomCase{"sameWithoutSave", 1.25, 1.25, false, 1.25, 1.25, 0, 0},
        ZoomCase{"sameSavedAlready", 1.25, 1.25, true, 1.25, 1.25, 0, 0},
        ZoomCase{"unsavedOnlyShown", 1.0, 1.5, false, 1.5, 1.0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateShell, ZoomWithTheCurrentScaleSavesOnlyWhenTheStoredOneDiffers)
{
    AppState& state = make();
    state.shell().applyZoom(1.5, false);
    int callbacks = 0;
    QObject::connect(&state.shell(), &Shell::zoomApplied, &state, [&] { ++callbacks; });
    state.shell().applyZoom(1.5, true);
    EXPECT_DOUBLE_EQ(rig.store->loadConfig().uiScale, 1.5);
    EXPECT_DOUBLE_EQ(state.config().uiScale, 1.5);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(AppStateShell, ZoomKeepsItsScaleWhenTheSaveFails)
{
    AppState& state = make();
    // The configuration file cannot be replaced: a folder stands in its way.
    QDir(rig.dir.path()).remove(QStringLiteral("config.json"));
    ASSERT_TRUE(QDir(rig.dir.path()).mkpath(QStringLiteral("config.json/x")));
    int callbacks = 0;
    QObject::connect(&state.shell(), &Shell::zoomApplied, &state, [&] { ++callbacks; });
    rig.newLogLines();

    state.shell().zoomIn();

    EXPECT_DOUBLE_EQ(state.shell().uiScale(), 1.0);
    EXPECT_DOUBLE_EQ(state.config().uiScale, 1.0);
    EXPECT_EQ(callbacks, 0);
    const QStringList lines = rig.newLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("zoom: save FAILED: ")))
        << lines[0].toStdString();
}

TEST_F(AppStateShell, ZoomInStepsUpToTheLargestStep)
{
    AppConfig config = AppConfig::defaults();
    config.uiScale = 1.5;
    AppState& state = make(config);
    EXPECT_TRUE(state.shell().canZoomIn());
    state.shell().zoomIn();
    EXPECT_DOUBLE_EQ(state.shell().uiScale(), 1.75);
    state.shell().zoomIn();
    EXPECT_DOUBLE_EQ(state.shell().uiScale(), 2.0);
    EXPECT_FALSE(state.shell().canZoomIn());
    QSignalSpy configs(&state, &AppState::configChanged);
    state.shell().zoomIn();
    EXPECT_EQ(configs.size(), 0);
    EXPECT_DOUBLE_EQ(rig.store->loadConfig().uiScale, 2.0);
}

// ---- Window geometry ----

TEST_F(AppStateShell, MainWindowSizeIsSavedOnceWithinHalfAPoint)
{
    AppState& state = make();
    state.shell().rememberMainWindowSize(QSizeF(1200, 700));
    state.shell().rememberMainWindowSize(QSizeF(1200.4, 699.6));
    ASSERT_TRUE(rig.store->loadConfig().mainWindowSize.has_value());
    EXPECT_EQ(*rig.store->loadConfig().mainWindowSize, (StoredWindowSize{1200, 700}));
    // Half a point in one direction is a new size.
    state.shell().rememberMainWindowSize(QSizeF(1200.5, 700));
    EXPECT_EQ(*rig.store->loadConfig().mainWindowSize, (StoredWindowSize{1200.5, 700}));
    // Maximizing keeps the size the window returns to, and is saved of its own.
    state.shell().rememberMainWindowSize(QSizeF(1200.5, 700), true);
    EXPECT_TRUE(rig.store->loadConfig().mainWindowMaximized);
    EXPECT_EQ(*rig.store->loadConfig().mainWindowSize, (StoredWindowSize{1200.5, 700}));
    state.shell().rememberMainWindowSize(QSizeF(1200.5, 700), false);
    EXPECT_FALSE(rig.store->loadConfig().mainWindowMaximized);
}

TEST_F(AppStateShell, MainWindowSizeStaysInMemoryWhenItsSaveFails)
{
    AppState& state = make();
    QDir(rig.dir.path()).remove(QStringLiteral("config.json"));
    ASSERT_TRUE(QDir(rig.dir.path()).mkpath(QStringLiteral("config.json/x")));
    rig.newLogLines();
    state.shell().rememberMainWindowSize(QSizeF(1200, 700));
    EXPECT_EQ(state.config().mainWindowSize, (StoredWindowSize{1200, 700}));
    const QStringList lines = rig.newLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("config: main_window_size save failed: ")));
}

const QList<QRectF> screens{QRectF(0, 25, 1440, 875)};

struct OriginCase {
    const char* name;
    const char* barPosition;
    std::optional<StoredBarOrigin> saved;
    QPointF origin;
    std::optional<StoredBarOrigin> expected;
};

class SaveBarOrigin : public AppStateShell, public ::testing::WithParamInterface<OriginCase> { };

TEST_P(SaveBarOrigin, SavesAMovedBarThatLiesOnAScreen)
{
    const OriginCase& c = GetParam();
    AppConfig config = AppConfig::defaults();
    config.barPosition = QString::fromUtf8(c.barPosition);
    config.barOrigin = c.saved;
    AppState& state = make(config);
    state.shell().saveFloatingBarOriginIfNeeded(c.origin, screens);
    EXPECT_EQ(rig.store->loadConfig().barOrigin, c.expected);
    EXPECT_EQ(state.config().barOrigin, c.expected);
}

INSTANTIATE_TEST_SUITE_P(AppStateShell, SaveBarOrigin,
    ::testing::Values(OriginCase{"moved", "remember", StoredBarOrigin{100, 100}, QPointF(300, 200),
                          StoredBarOrigin{300, 200}},
        OriginCase{
            "firstTime", "remember", std::nullopt, QPointF(300, 200), StoredBarOrigin{300, 200}},
        OriginCase{"bottomCenterNeverSaved", "bottom_center", std::nullopt, QPointF(300, 200),
            std::nullopt},
        OriginCase{"offEveryScreen", "remember", StoredBarOrigin{100, 100}, QPointF(5000, 200),
            StoredBarOrigin{100, 100}},
        // On the screen enough to be shown there, yet partly off it: never the saved place.
        OriginCase{"partlyOffTheScreen", "remember", StoredBarOrigin{100, 100}, QPointF(1300, 200),
            StoredBarOrigin{100, 100}},
        OriginCase{"belowTheVisibleFrame", "remember", std::nullopt, QPointF(300, 0), std::nullopt},
        OriginCase{"notFinite", "remember", StoredBarOrigin{100, 100},
            QPointF(std::numeric_limits<double>::infinity(), 200), StoredBarOrigin{100, 100}},
        OriginCase{"tooSmallAMove", "remember", StoredBarOrigin{100, 100}, QPointF(100.4, 100.4),
            StoredBarOrigin{100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateShell, ASavedBarOriginOffTheScreensIsPutBackWithinOneAtStart)
{
    rig.screen->frames = QList<QRectF>{QRectF(0, 25, 1440, 875), QRectF(1440, 0, 1920, 1080)};
    const struct {
        const char* name;
        const char* barPosition;
        std::optional<StoredBarOrigin> saved;
        std::optional<StoredBarOrigin> expected;
    } cases[] = {
        {"within stays", "remember", StoredBarOrigin{300, 200}, StoredBarOrigin{300, 200}},
        {"over the top edge", "remember", StoredBarOrigin{300, 880}, StoredBarOrigin{300, 848}},
        {"on a screen gone since", "remember", StoredBarOrigin{-3000, 400},
            StoredBarOrigin{0, 400}},
        {"nothing saved", "remember", std::nullopt, std::nullopt},
        {"the default place is used anyway", "bottom_center", StoredBarOrigin{-3000, 400},
            StoredBarOrigin{-3000, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config = AppConfig::defaults();
        config.barPosition = QString::fromUtf8(c.barPosition);
        config.barOrigin = c.saved;
        AppState& state = make(config);
        state.shell().keepSavedFloatingBarOriginOnScreen();
        EXPECT_EQ(state.config().barOrigin, c.expected);
        EXPECT_EQ(rig.store->loadConfig().barOrigin, c.expected);
    }
}

TEST_F(AppStateShell, BarOriginIsNeitherKeptNorSavedWhenItsSaveFails)
{
    AppState& state = make();
    QDir(rig.dir.path()).remove(QStringLiteral("config.json"));
    ASSERT_TRUE(QDir(rig.dir.path()).mkpath(QStringLiteral("config.json/x")));
    rig.newLogLines();
    state.shell().saveFloatingBarOriginIfNeeded(QPointF(300, 200), screens);
    EXPECT_FALSE(state.config().barOrigin.has_value());
    const QStringList lines = rig.newLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("floating bar position save FAILED: ")));
}

// ---- Appearance ----

TEST_F(AppStateShell, RegisteredWindowsFollowTheAppearanceSetting)
{
    AppState& state = make();
    QWidget main;
    auto panel = std::make_unique<QWidget>();
    QWidget child(&main);
    state.shell().applyAppearance(&main);
    state.shell().applyAppearance(panel.get());
    EXPECT_EQ(WindowAppearance::of(child), std::nullopt);

    AppConfig config = state.config();
    config.appearance = QStringLiteral("dark");
    state.setConfig(config);
    state.shell().applyAppearance(nullptr);
    EXPECT_EQ(WindowAppearance::of(main), WindowAppearance::Appearance::dark);
    EXPECT_EQ(WindowAppearance::of(child), WindowAppearance::Appearance::dark);
    EXPECT_EQ(WindowAppearance::of(*panel), WindowAppearance::Appearance::dark);

    // A closed window drops out; the others change on.
    panel.reset();
    config.appearance = QStringLiteral("light");
    state.setConfig(config);
    state.shell().applyAppearance(nullptr);
    EXPECT_EQ(WindowAppearance::of(main), WindowAppearance::Appearance::light);
    EXPECT_EQ(state.shell().appearanceWindowCount(), 1);

    config.appearance = QStringLiteral("sepia");
    state.setConfig(config);
    state.shell().applyAppearance(&main);
    EXPECT_EQ(WindowAppearance::of(main), std::nullopt);
    EXPECT_EQ(state.shell().appearanceWindowCount(), 1);
}

TEST_F(AppStateShell, ASavedBarOriginReappliesTheAppearance)
{
    AppState& state = make();
    QWidget main;
    state.shell().applyAppearance(&main);
    // The configuration changed on disk and in memory without being applied yet.
    AppConfig config = state.config();
    config.appearance = QStringLiteral("dark");
    state.setConfig(config);
    state.shell().saveFloatingBarOriginIfNeeded(QPointF(300, 200), screens);
    EXPECT_EQ(WindowAppearance::of(main), WindowAppearance::Appearance::dark);
}

} // namespace
