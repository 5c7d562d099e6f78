#include "Screenshot.h"

#include "Dictation/DictationSession.h"
#include "Shell/Shell.h"
#include "State/AlertPresenting.h"
#include "State/AppState.h"

#include "Audio/SoundPlaying.h"
#include "Foundation/ErrorDescription.h"
#include "Settings/SoundEvent.h"
#include "Shell/Screenshot/ScreenCapturePermission.h"
#include "Shell/Screenshot/ScreenshotEditorPresenting.h"
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Shell/Screenshot/ScreenshotGeometry.h"
#include "Shell/Screenshot/ScreenshotPopupController.h"
#include "Shell/Screenshot/ScreenshotPopupPresenting.h"
#include "Shell/Screenshot/ScreenshotServicing.h"
#include "Shell/Screenshot/ScreenshotSessioning.h"
#include "Storage/AppLogger.h"

#include <QImage>
#include <QPointer>

namespace vocapel {

namespace {

// Exactly "jpeg" is JPEG; every other text, "JPEG" among them, PNG.
ScreenshotFormat formatOf(const QString& stored)
{
    return stored == QLatin1String("jpeg") ? ScreenshotFormat::jpeg : ScreenshotFormat::png;
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

Screenshot::Screenshot(AppState& state, Services services, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_services(std::move(services))
{
    if (auto* controller = dynamic_cast<ScreenshotPopupController*>(m_services.popup.get()))
        controller->zoomState = &state;
    if (auto* editor = dynamic_cast<ScreenshotEditorWindowController*>(m_services.editor.get()))
        followState(*editor, state);
}

Screenshot::~Screenshot() = default;

void Screenshot::followState(ScreenshotEditorWindowController& editor, AppState& state)
{
    editor.zoomState = &state;
    // The controller may outlive the state: its windows then keep their appearance.
    editor.configureAppearance = [weak = QPointer<AppState>(&state)](QWidget& window) {
        if (weak)
            weak->shell().applyAppearance(&window);
    };
}

void Screenshot::log(const QString& line) const
{
    m_services.logger->log(line);
}

bool Screenshot::isBusy() const
{
    return !m_state.dictation().phase().isResting();
}

void Screenshot::startScreenshot()
{
    // The overlays could take no drag while a question takes every window's input, and
    // would hide it: the question comes forward instead.
    if (m_state.alerts().bringBlockingQuestionForward()) {
        log(QStringLiteral("screenshot: not started while a question is open"));
        return;
    }
    m_services.popup->dismissPopup();
    if (m_services.session->isActive()) {
        log(QStringLiteral("screenshot: restarted"));
        m_services.session->cancel();
    } else if (m_screenshotInProgress) {
        log(QStringLiteral("screenshot: ignored while capture is active"));
        return;
    }

    if (!m_services.permission->isAllowed()) {
        m_services.permission->request();
        if (isBusy()) {
            log(QStringLiteral(
                "screenshot: error notification suppressed while recording/processing"));
        } else {
            m_state.dictation().setError(
                QStringLiteral(
                    "⚠ 画面収録の許可が必要です（システム設定 → プライバシーとセキュリティ → "
                    "画面収録 で ボカペル をオン）"),
                std::nullopt, std::nullopt, true);
        }
        return;
    }

    setScreenshotInProgress(true);
    QPointer<Screenshot> self(this);
    m_services.session->start(
        [self](const ScreenshotSelection& selection) {
            if (self)
                self->captureScreenshot(selection);
        },
        [self] {
            if (!self)
                return;
            self->setScreenshotInProgress(false);
            self->log(QStringLiteral("screenshot: canceled"));
        });
}

void Screenshot::captureScreenshot(const ScreenshotSelection& selection)
{
    const QRect region = ScreenshotGeometry::captureRect(
        selection.rect, selection.screenFrame, selection.primaryFrame);
    const AppConfig& config = m_state.config();
    ScreenshotCaptureOptions options;
    options.toClipboard = config.screenshotToClipboard;
    options.toDesktop = config.screenshotToDesktop;
    options.format = formatOf(config.screenshotFormat);
    options.keepForPopup = config.screenshotShowEditPopup;
    options.filenameTemplate = config.screenshotFilenameTemplate;
    const QPointF releasePoint = selection.releasePoint;

    m_captureStep = m_services.timer(captureDelay, [this, region, options, releasePoint] {
        m_captureStep.reset();
        ScreenshotCaptureResult result;
        try {
            result = m_services.service->capture(region, options, m_state.currentDate());
        } catch (const std::exception& error) {
            setScreenshotInProgress(false);
            log(QStringLiteral("screenshot: capture FAILED: ") + ErrorDescription::of(error));
            if (isBusy()) {
                log(QStringLiteral(
                    "screenshot: error notification suppressed while recording/processing"));
            } else {
                m_state.dictation().setError(
                    QStringLiteral("⚠ スクリーンショットを撮れませんでした"), std::nullopt,
                    std::nullopt, true);
            }
            return;
        }
        setScreenshotInProgress(false);
        log(QStringLiteral("screenshot: captured %1x%2 -> clipboard=%3 desktop=%4")
                .arg(region.width())
                .arg(region.height())
                .arg(flag(options.toClipboard), flag(options.toDesktop)));
        m_state.sound().play(SoundEvent::screenshot);
        if (options.keepForPopup) {
            QPointer<Screenshot> self(this);
            m_services.popup->onEdit = [self](const ScreenshotPopupImage& image) {
                if (self)
                    self->openScreenshotEditor(image.image);
            };
            m_services.popup->showPopup(releasePoint, result.popupImage);
        }
        showScreenshotCompletion(options.toClipboard, options.toDesktop);
    });
}

void Screenshot::showScreenshotCompletion(bool clipboard, bool desktop)
{
    if (isBusy())
        return;
    if (clipboard && desktop)
        showDone(QStringLiteral("✓ コピーしてデスクトップに保存しました"));
    else if (desktop)
        showDone(QStringLiteral("✓ デスクトップに保存しました"));
    else
        showDone(QStringLiteral("✓ スクリーンショットをコピーしました"));
}

void Screenshot::showDone(const QString& text)
{
    m_state.dictation().enterPhase(AppPhase::done(m_state.now() + 3));
    m_state.dictation().setStatusText(text);
}

void Screenshot::openScreenshotEditor(const QImage& image)
{
    if (!m_services.editor) {
        log(QStringLiteral("screenshot editor: not available"));
        return;
    }
    const AppConfig& config = m_state.config();
    QPointer<Screenshot> self(this);
    m_services.editor->open(
        image, formatOf(config.screenshotFormat), config.screenshotFilenameTemplate,
        [self](ScreenshotEditorExportEvent event) {
            if (self)
                self->handleScreenshotEditorExport(event);
        },
        [self](const QString& message) {
            if (!self)
                return;
            self->log(QStringLiteral("screenshot editor export FAILED: ") + message);
            self->m_state.shell().showErrorNotice(
                QStringLiteral("書き出しに失敗しました: ") + message);
        });
}

void Screenshot::handleScreenshotEditorExport(ScreenshotEditorExportEvent event)
{
    m_state.sound().play(SoundEvent::screenshot);
    if (isBusy())
        return;
    switch (event) {
    case ScreenshotEditorExportEvent::copied:
        showDone(QStringLiteral("✓ コピーしました"));
        return;
    case ScreenshotEditorExportEvent::saved:
        showDone(QStringLiteral("✓ デスクトップに保存しました"));
        return;
    case ScreenshotEditorExportEvent::copiedAndSaved:
        showDone(QStringLiteral("✓ コピーしてデスクトップに保存しました"));
        return;
    }
}

} // namespace vocapel
