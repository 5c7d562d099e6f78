#include "Shell/Screenshot/ScreenshotEditorWindowController.h"

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Shell/Screenshot/Editor/ScreenshotEditorWindowSizing.h"
#include "Shell/Screenshot/ScreenshotEditorExportService.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "Shell/Screenshot/SystemScreenshotPasteboard.h"
#include "State/AlertPresenting.h"
#include "Views/Kit/Panels/ModalAlertPresenter.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Screenshot/ScreenshotEditorView.h"
#include "platform/DesktopFolder.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

std::shared_ptr<ScreenshotEditorExporting> standardExporter()
{
    return std::make_shared<ScreenshotEditorExportService>(DesktopFolder::path(),
        std::make_shared<SystemScreenshotPasteboard>(),
        std::make_shared<SystemScreenshotFileManager>());
}

QSize whole(QSizeF size)
{
    return {int(std::lround(size.width())), int(std::lround(size.height()))};
}

// The main screen's visible size, none without a screen.
std::optional<QSizeF> mainScreenRoom()
{
    if (const std::optional<QRectF> frame = ScreenGeometry::mainVisibleFrame())
        return frame->size();
    return std::nullopt;
}

} // namespace

ScreenshotEditorWindowController::ScreenshotEditorWindowController(
    std::shared_ptr<ScreenshotEditorExporting> exporter, std::shared_ptr<const Clock> clock,
    std::shared_ptr<AlertPresenting> alerts, QObject* parent)
    : QObject(parent)
    , configureAppearance(
          [](QWidget& window) { WindowAppearance::apply(window, AppearanceMode::system); })
    , m_exporter(exporter ? std::move(exporter) : standardExporter())
    , m_clock(std::move(clock))
    , m_alerts(alerts ? std::move(alerts) : std::make_shared<ModalAlertPresenter>())
{
}

ScreenshotEditorWindowController::~ScreenshotEditorWindowController()
{
    if (m_window) {
        m_window->clearDelegate();
        delete m_window.data();
    }
}

void ScreenshotEditorWindowController::open(const QImage& image, ScreenshotFormat format,
    const QString& filenameTemplate, ExportHandler onExport, ErrorHandler onError)
{
    OpenRequest request{image, format, filenameTemplate, std::move(onExport), std::move(onError)};
    if (m_model) {
        m_model->commitOpenText();
        if (m_model->needsCloseConfirmation()) {
            // A capture that comes while the question is open takes the place of the one
            // that waits; it is still one question.
            const bool asking = m_pendingOpen.has_value();
            m_pendingOpen = std::move(request);
            if (asking)
                return;
            confirmDiscard(replaceQuestion, [this](bool discard) {
                std::optional<OpenRequest> pending = std::move(m_pendingOpen);
                m_pendingOpen.reset();
                if (discard && pending)
                    replaceWith(*pending);
            });
            return;
        }
    }
    replaceWith(request);
}

bool ScreenshotEditorWindowController::holdsUnexportedMarks()
{
    if (!m_model)
        return false;
    m_model->commitOpenText();
    return m_model->needsCloseConfirmation();
}

void ScreenshotEditorWindowController::replaceWith(const OpenRequest& request)
{
    destroyWindow();
    if (request.image.isNull()) {
        if (request.onError)
            request.onError(unreadableImageMessage);
        return;
    }

    // The window first: the room is what its frame leaves of the screen.
    auto* window = new ScreenshotEditorWindow(this);
    if (configureAppearance)
        configureAppearance(*window);
    const QMargins decorations = WindowFrame::decorations(*window);
    const QImage& image = request.image;
    const QSizeF room = ScreenshotEditorWindowSizing::room(mainScreenRoom(), decorations);
    const ScreenshotEditorWindowSizing::Layout layout = ScreenshotEditorWindowSizing::layout(
        image.size(), image.deviceIndependentSize().width(), room);

    auto* model = new ScreenshotEditorModel(image, std::max(layout.scale, 1.0), layout.zoom,
        request.format, request.filenameTemplate, m_exporter, m_clock);
    if (request.onExport)
        connect(model, &ScreenshotEditorModel::exportCompleted, this, request.onExport);
    if (request.onError)
        connect(model, &ScreenshotEditorModel::errorReported, this, request.onError);
    connect(model, &ScreenshotEditorModel::closeRequested, this,
        &ScreenshotEditorWindowController::closeWithoutQuestion);

    auto* view = new ScreenshotEditorView(*model, zoomState, window);
    window->setContent(view);
    // With this desktop's fonts the toolbar can need a little more than the minimum width:
    // the window is at least that wide, so that no export button is cut off, unless the
    // screen is narrower.
    const int toolbarWidth = view->minimumSizeHint().width();
    QSize content = whole(layout.contentSize);
    content.setWidth(std::min(std::max(content.width(), toolbarWidth), int(room.width())));
    // The minimum frame, unless the screen is smaller.
    QSize minimum = whole(ScreenshotEditorWindowSizing::room(
        ScreenshotEditorWindowSizing::minimumContent, decorations));
    minimum.setWidth(std::max(minimum.width(), toolbarWidth));
    window->setMinimumSize(minimum.boundedTo(content));
    // The window owns the model, which goes after the views that watch it.
    model->setParent(window);
    // Centred with its frame inside the screen's free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(
            WindowFrame::centredContent(content, decorations, screen->availableGeometry()));
    else
        window->resize(content);

    m_window = window;
    m_model = model;
    window->show();
    window->raise();
    window->activateWindow();
}

void ScreenshotEditorWindowController::confirmDiscard(
    const QString& message, std::function<void(bool discard)> answered)
{
    AlertRequest request;
    request.messageText = message;
    request.buttons = {QStringLiteral("破棄"), QStringLiteral("キャンセル")};
    // Over the editor, whichever window is active: the question is about it.
    m_alerts->askAbout(
        m_window, request, this, [answered = std::move(answered)](const AlertResponse& response) {
            answered(response.button == 0);
        });
}

void ScreenshotEditorWindowController::destroyWindow()
{
    if (!m_window)
        return;
    m_allowClose = true;
    m_window->close();
    // A window that never got its close event goes all the same.
    if (m_window)
        dropEditor();
    m_allowClose = false;
}

void ScreenshotEditorWindowController::closeWithoutQuestion()
{
    if (!m_window)
        return;
    m_allowClose = true;
    m_window->close();
}

void ScreenshotEditorWindowController::dropEditor()
{
    if (m_window) {
        m_window->clearDelegate();
        m_window->hide();
        // The close may come from inside the window (an export button, the model's own
        // signal): the window and its model go once that has returned.
        m_window->deleteLater();
    }
    m_window = nullptr;
    m_model = nullptr;
    m_allowClose = false;
}

bool ScreenshotEditorWindowController::windowShouldClose()
{
    if (m_allowClose || !m_model)
        return true;
    m_model->commitOpenText();
    if (!m_model->needsCloseConfirmation())
        return true;
    if (!m_closeQuestionOpen) {
        m_closeQuestionOpen = true;
        const QPointer<ScreenshotEditorWindow> asked = m_window;
        confirmDiscard(closeQuestion, [this, asked](bool discard) {
            m_closeQuestionOpen = false;
            if (discard && asked && asked == m_window)
                closeWithoutQuestion();
        });
    }
    return false;
}

void ScreenshotEditorWindowController::windowDidResignKey()
{
    if (m_model)
        m_model->commitOpenText();
}

void ScreenshotEditorWindowController::windowWillClose()
{
    dropEditor();
}

} // namespace vocapel
