#include "Dictation/DictationSession.h"
#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Screenshot/ScreenshotPopupController.h"
#include "Shell/Screenshot/ScreenshotServiceError.h"
#include "Shell/Shell.h"
#include "fakes/ScriptedAlerts.h"
#include "support/AppStateRig.h"
#include "support/ManualTimers.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// 201 × 151 points at (100, 100) from the top left of an 800 × 600 primary, in the
// selection's y-up coordinates.
ScreenshotSelection selection()
{
    return {QRectF(100, 349, 201, 151), QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600),
        QPointF(301, 349)};
}

const QString permissionText
    = QStringLiteral("⚠ 画面収録の許可が必要です（システム設定 → プライバシーとセキュリティ → "
                     "画面収録 で ボカペル をオン）");
const QString suppressed
    = QStringLiteral("screenshot: error notification suppressed while recording/processing");

class ScreenshotFlow : public ::testing::Test {
protected:
    ScreenshotFlow()
    {
        rig.timer = [this](std::chrono::milliseconds delay, std::function<void()> fire) {
            return timers.start(delay, std::move(fire));
        };
        rig.screenshots->result.popupImage.pngData = "PNG";
    }

    Screenshot& make(const AppConfig& config = AppConfig::defaults())
    {
        return rig.makeQuiet(config).screenshot();
    }

    DictationSession& dictation() { return rig.state().dictation(); }

    // Starts, selects and lets the 60 ms pass.
    void takeOne(Screenshot& screenshot)
    {
        const qsizetype before = rig.screenshots->calls.size();
        screenshot.startScreenshot();
        ASSERT_TRUE(rig.screenshotSession->active);
        rig.screenshotSession->select(selection());
        EXPECT_EQ(rig.screenshots->calls.size(), before) << "the capture waits for the overlays";
        timers.advance(0.06);
    }

    AppStateRig rig;
    ManualTimers timers{rig.clock};
};

TEST_F(ScreenshotFlow, BusyPermissionAndCaptureGiveTheirTextsPhasesAndLogLines)
{
    enum class Capture { succeeds, fails };
    struct Case {
        const char* name;
        bool busy;
        bool allowed;
        Capture capture;
        QStringList lines;
        // The status text and how long the phase shows; none: untouched.
        std::optional<QString> text;
        bool error;
        bool sound;
    };
    const QString captured
        = QStringLiteral("screenshot: captured 201x151 -> clipboard=true desktop=false");
    const QString failed
        = QStringLiteral("screenshot: capture FAILED: JPEG に変換できませんでした");
    const Case cases[] = {
        {"idle, captured", false, true, Capture::succeeds, {captured},
            QStringLiteral("✓ スクリーンショットをコピーしました"), false, true},
        {"idle, capture fails", false, true, Capture::fails, {failed},
            QStringLiteral("⚠ スクリーンショットを撮れませんでした"), true, false},
        {"idle, no permission", false, false, Capture::succeeds, {}, permissionText, true, false},
        {"processing, captured", true, true, Capture::succeeds, {captured}, std::nullopt, false,
            true},
        {"processing, capture fails", true, true, Capture::fails, {failed, suppressed},
            std::nullopt, false, false},
        {"processing, no permission", true, false, Capture::succeeds, {suppressed}, std::nullopt,
            false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppStateRig& r = rig;
        r.destroy();
        r.screenCapture->allowed = c.allowed;
        r.screenCapture->requests = 0;
        r.sound->played.clear();
        r.screenshotPopup->shown.clear();
        r.screenshots->respond = nullptr;
        if (c.capture == Capture::fails) {
            r.screenshots->respond = []() -> ScreenshotCaptureResult {
                throw ScreenshotServiceError(ScreenshotServiceError::Kind::jpegConversionFailed);
            };
        }
        Screenshot& screenshot = make();
        const AppPhase before
            = c.busy ? AppPhase::processing(RecordingMode::dictate(), 2) : AppPhase::idle();
        dictation().enterPhase(before);
        dictation().setStatusText(QStringLiteral("処理中"));

        screenshot.startScreenshot();
        if (c.allowed) {
            ASSERT_TRUE(r.screenshotSession->active);
            EXPECT_TRUE(screenshot.screenshotInProgress());
            r.screenshotSession->select(selection());
            timers.advance(0.06);
        } else {
            EXPECT_FALSE(r.screenshotSession->active) << "no overlay without the permission";
            EXPECT_EQ(r.screenCapture->requests, 1);
        }

        EXPECT_FALSE(screenshot.screenshotInProgress());
        EXPECT_EQ(r.newLogLines(), c.lines);
        const double now = r.clock.referenceSeconds();
        if (!c.text) {
            EXPECT_EQ(dictation().phase(), before);
            EXPECT_EQ(dictation().statusText(), QStringLiteral("処理中"));
        } else {
            EXPECT_EQ(dictation().statusText(), *c.text);
            EXPECT_EQ(
                dictation().phase(), c.error ? AppPhase::error(now + 4) : AppPhase::done(now + 3));
        }
        EXPECT_EQ(r.sound->played,
            c.sound ? QList<SoundEvent>{SoundEvent::screenshot} : QList<SoundEvent>{});
        const bool captured = c.allowed && c.capture == Capture::succeeds;
        EXPECT_EQ(r.screenshotPopup->shown.size(), captured ? 1 : 0) << "shown also when busy";
        if (c.allowed) {
            ASSERT_EQ(r.screenshots->calls.size(), 1);
            EXPECT_EQ(r.screenshots->calls[0].rect, QRect(100, 100, 201, 151));
            EXPECT_EQ(r.screenshots->calls[0].date, r.clock.now());
            r.screenshots->calls.clear();
        }
    }
}

TEST_F(ScreenshotFlow, TheDestinationsNameTheStatusText)
{
    struct Case {
        bool clipboard;
        bool desktop;
        QString text;
    };
    const Case cases[] = {
        {true, true, QStringLiteral("✓ コピーしてデスクトップに保存しました")},
        {false, true, QStringLiteral("✓ デスクトップに保存しました")},
        {true, false, QStringLiteral("✓ スクリーンショットをコピーしました")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        rig.destroy();
        Screenshot& screenshot = make(AppStateRig::configWith([&](AppConfig& config) {
            config.screenshotToClipboard = c.clipboard;
            config.screenshotToDesktop = c.desktop;
        }));
        takeOne(screenshot);
        EXPECT_EQ(dictation().statusText(), c.text);
        EXPECT_EQ(rig.screenshots->calls.last().options.toClipboard, c.clipboard);
        EXPECT_EQ(rig.screenshots->calls.last().options.toDesktop, c.desktop);
    }
}

TEST_F(ScreenshotFlow, OnlyExactlyJpegIsJpegForTheCaptureAndTheEditor)
{
    const std::pair<QString, ScreenshotFormat> cases[] = {
        {"jpeg", ScreenshotFormat::jpeg},
        {"JPEG", ScreenshotFormat::png},
        {"jpg", ScreenshotFormat::png},
        {"png", ScreenshotFormat::png},
    };
    for (const auto& [stored, format] : cases) {
        SCOPED_TRACE(stored.toStdString());
        rig.destroy();
        rig.screenshotEditor->opened.clear();
        Screenshot& screenshot = make(AppStateRig::configWith([&](AppConfig& config) {
            config.screenshotFormat = stored;
            config.screenshotFilenameTemplate = QStringLiteral("shot {date}");
        }));
        takeOne(screenshot);
        EXPECT_EQ(rig.screenshots->calls.last().options.format, format);
        EXPECT_TRUE(rig.screenshots->calls.last().options.keepForPopup);

        ASSERT_EQ(rig.screenshotPopup->shown.size(), 1);
        ASSERT_TRUE(rig.screenshotPopup->onEdit);
        rig.screenshotPopup->onEdit(rig.screenshotPopup->shown[0].image);
        ASSERT_EQ(rig.screenshotEditor->opened.size(), 1);
        EXPECT_EQ(rig.screenshotEditor->opened[0].format, format);
        EXPECT_EQ(rig.screenshotEditor->opened[0].filenameTemplate,
            rig.state().config().screenshotFilenameTemplate);
        rig.screenshotPopup->shown.clear();
    }
}

TEST_F(ScreenshotFlow, WithThePopupOffNoneShowsAndItsEditActionStays)
{
    int earlier = 0;
    rig.screenshotPopup->onEdit = [&](const ScreenshotPopupImage&) { ++earlier; };
    Screenshot& screenshot = make(
        AppStateRig::configWith([](AppConfig& config) { config.screenshotShowEditPopup = false; }));
    takeOne(screenshot);

    EXPECT_FALSE(rig.screenshots->calls.last().options.keepForPopup);
    EXPECT_TRUE(rig.screenshotPopup->shown.isEmpty());
    rig.screenshotPopup->onEdit({});
    EXPECT_EQ(earlier, 1) << "the handler set before is still there";
}

TEST_F(ScreenshotFlow, ASecondStartWhileSelectingRestartsIt)
{
    Screenshot& screenshot = make();
    screenshot.startScreenshot();
    screenshot.startScreenshot();

    EXPECT_EQ(rig.newLogLines(), (QStringList{"screenshot: restarted", "screenshot: canceled"}));
    EXPECT_TRUE(rig.screenshotSession->active) << "fresh overlays";
    EXPECT_EQ(rig.screenshotSession->starts, 2);
    EXPECT_TRUE(screenshot.screenshotInProgress());
    EXPECT_EQ(rig.screenshotPopup->dismissals, 2) << "each start closes the pop-up";

    rig.screenshotSession->cancelByUser();
    EXPECT_FALSE(screenshot.screenshotInProgress());
    EXPECT_EQ(rig.newLogLines(), QStringList{"screenshot: canceled"});
}

// The overlays could take no drag while a question takes every window's input, and would
// cover it: the question comes forward instead; once it is gone the next start opens them.
TEST_F(ScreenshotFlow, AQuestionThatBlocksEveryWindowComesForwardInsteadOfTheOverlays)
{
    Screenshot& screenshot = make();
    rig.alerts->blockingQuestion = true;
    screenshot.startScreenshot();
    EXPECT_EQ(rig.newLogLines(), QStringList{"screenshot: not started while a question is open"});
    EXPECT_EQ(rig.alerts->broughtForward, 1);
    EXPECT_EQ(rig.screenshotSession->starts, 0);
    EXPECT_FALSE(screenshot.screenshotInProgress());

    rig.alerts->blockingQuestion = false;
    screenshot.startScreenshot();
    EXPECT_EQ(rig.screenshotSession->starts, 1);
    EXPECT_TRUE(screenshot.screenshotInProgress());
}

TEST_F(ScreenshotFlow, AStartDuringTheCaptureIsIgnored)
{
    Screenshot& screenshot = make();
    screenshot.startScreenshot();
    rig.screenshotSession->select(selection());

    screenshot.startScreenshot();
    EXPECT_EQ(rig.newLogLines(), QStringList{"screenshot: ignored while capture is active"});
    EXPECT_EQ(rig.screenshotSession->starts, 1);

    timers.advance(0.06);
    EXPECT_EQ(rig.screenshots->calls.size(), 1);
    EXPECT_FALSE(screenshot.screenshotInProgress());
}

TEST_F(ScreenshotFlow, TheCaptureNeverRunsIntoAStateThatHasGone)
{
    Screenshot& screenshot = make();
    screenshot.startScreenshot();
    rig.screenshotSession->select(selection());
    rig.destroy();
    timers.advance(0.06);
    EXPECT_TRUE(rig.screenshots->calls.isEmpty());
}

TEST_F(ScreenshotFlow, EditorExportsReportBackUnlessBusy)
{
    struct Case {
        ScreenshotEditorExportEvent event;
        QString text;
    };
    const Case cases[] = {
        {ScreenshotEditorExportEvent::copied, QStringLiteral("✓ コピーしました")},
        {ScreenshotEditorExportEvent::saved, QStringLiteral("✓ デスクトップに保存しました")},
        {ScreenshotEditorExportEvent::copiedAndSaved,
            QStringLiteral("✓ コピーしてデスクトップに保存しました")},
    };
    Screenshot& screenshot = make();
    screenshot.openScreenshotEditor(QImage(4, 4, QImage::Format_RGB32));
    ASSERT_TRUE(rig.screenshotEditor->exportHandler);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        dictation().enterPhase(AppPhase::idle());
        rig.sound->played.clear();
        rig.screenshotEditor->exportHandler(c.event);
        EXPECT_EQ(dictation().statusText(), c.text);
        EXPECT_EQ(dictation().phase(), AppPhase::done(rig.clock.referenceSeconds() + 3));
        EXPECT_EQ(rig.sound->played, QList<SoundEvent>{SoundEvent::screenshot});
    }

    const AppPhase recording = AppPhase::recording(RecordingMode::dictate(), 1);
    dictation().enterPhase(recording);
    rig.sound->played.clear();
    rig.screenshotEditor->exportHandler(ScreenshotEditorExportEvent::copied);
    EXPECT_EQ(dictation().phase(), recording);
    EXPECT_EQ(rig.sound->played, QList<SoundEvent>{SoundEvent::screenshot}) << "even when busy";
}

TEST_F(ScreenshotFlow, AFailedEditorExportIsShownAndLogged)
{
    std::optional<QString> shown;
    Screenshot& screenshot = make();
    QObject::connect(&rig.state().shell(), &Shell::errorNoticeRequested,
        [&](const QString& text) { shown = text; });
    const AppPhase before = dictation().phase();
    screenshot.openScreenshotEditor(QImage(4, 4, QImage::Format_RGB32));
    rig.screenshotEditor->errorHandler(QStringLiteral("ディスクがいっぱいです"));

    EXPECT_EQ(shown, QStringLiteral("書き出しに失敗しました: ディスクがいっぱいです"));
    EXPECT_EQ(
        rig.newLogLines(), QStringList{"screenshot editor export FAILED: ディスクがいっぱいです"});
    EXPECT_EQ(dictation().phase(), before);
}

// The tool's own pop-up follows the state's text zoom.
TEST_F(ScreenshotFlow, TheToolsOwnPopupGetsTheStateForItsZoom)
{
    AppServices services = rig.services();
    auto popup = std::make_shared<ScreenshotPopupController>(nullptr, nullptr, rig.platform.mouse);
    services.screenshotPopup = popup;
    AppState state(services);
    EXPECT_EQ(popup->zoomState.data(), &state);
}

} // namespace
