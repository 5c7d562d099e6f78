#pragma once

#include "Shell/Screenshot/Editor/ScreenshotEditorModel.h"
#include "Shell/Screenshot/ScreenshotEditorPresenting.h"
#include "Views/Screenshot/ScreenshotEditorWindow.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class AlertPresenting;
class AppState;
class Clock;
class ScreenshotEditorExporting;

// The one annotation editor window of the program. Opening a capture replaces the open
// editor, after asking when that one holds marks never exported; the close button asks the
// same. A text still being typed is committed before either question and whenever the window
// stops being the active one. After a finished export the window closes without a question.
// The questions are shown over the editor and answered later; until then nothing changes.
// Main thread only.
class ScreenshotEditorWindowController final : public QObject,
                                               public ScreenshotEditorPresenting,
                                               private ScreenshotEditorWindow::Delegate {
    Q_OBJECT

public:
    // No exporter: the clipboard and the Desktop folder. `clock` dates saved files; `alerts`
    // asks the questions (none: real dialogs).
    ScreenshotEditorWindowController(std::shared_ptr<ScreenshotEditorExporting> exporter,
        std::shared_ptr<const Clock> clock, std::shared_ptr<AlertPresenting> alerts = nullptr,
        QObject* parent = nullptr);
    ~ScreenshotEditorWindowController() override;

    // The state whose text zoom the toolbar and the status bar follow; none: unzoomed.
    QPointer<AppState> zoomState;
    // Applied to each new window before it is shown; by default the window follows the
    // desktop's appearance.
    std::function<void(QWidget& window)> configureAppearance;

    void open(const QImage& image, ScreenshotFormat format, const QString& filenameTemplate,
        ExportHandler onExport, ErrorHandler onError) override;
    bool holdsUnexportedMarks() override;

    // The open editor, if any: both or neither.
    QWidget* window() const { return m_window; }
    ScreenshotEditorModel* model() const { return m_model; }

    static inline const QString replaceQuestion = QStringLiteral("編集中の画像を破棄しますか？");
    static inline const QString closeQuestion = QStringLiteral("編集内容を破棄しますか？");
    static inline const QString unreadableImageMessage
        = QStringLiteral("画像を読み込めませんでした");

private:
    struct OpenRequest {
        QImage image;
        ScreenshotFormat format;
        QString filenameTemplate;
        ExportHandler onExport;
        ErrorHandler onError;
    };

    // Closes any editor without a question, then opens the request's image.
    void replaceWith(const OpenRequest& request);
    // Asks `message` with "破棄" and "キャンセル"; `answered` hears true for "破棄".
    void confirmDiscard(const QString& message, std::function<void(bool discard)> answered);
    void destroyWindow();
    // The model asked to close after an export.
    void closeWithoutQuestion();
    void dropEditor();

    bool windowShouldClose() override;
    void windowDidResignKey() override;
    void windowWillClose() override;

    std::shared_ptr<ScreenshotEditorExporting> m_exporter;
    std::shared_ptr<const Clock> m_clock;
    std::shared_ptr<AlertPresenting> m_alerts;
    QPointer<ScreenshotEditorWindow> m_window;
    QPointer<ScreenshotEditorModel> m_model;
    bool m_allowClose = false;
    // The newest capture waiting for the answer to the replace question.
    std::optional<OpenRequest> m_pendingOpen;
    bool m_closeQuestionOpen = false;
};

} // namespace vocapel
