#pragma once

#include "State/AlertPresenting.h"

#include <functional>

class QWidget;

namespace vocapel {

class WindowFocusBackend;

// Shows each alert as a message box: `run` application-modal and waiting for it, `ask`
// without waiting, window-modal over the window the user works in: the active one, else the
// main window while it is shown; with neither, application-modal. A question about a window
// (`askAbout`) goes over that window.
class ModalAlertPresenter final : public AlertPresenting {
public:
    // `mainWindow` gives the program's main window, or null (may be empty); `focus` brings a
    // question to the front (none: the toolkit asks for it).
    explicit ModalAlertPresenter(
        std::function<QWidget*()> mainWindow = {}, WindowFocusBackend* focus = nullptr);

    AlertResponse run(const AlertRequest& request) override;
    void ask(const AlertRequest& request, const QObject* context, Answered answered) override;
    void askAbout(QWidget* window, const AlertRequest& request, const QObject* context,
        Answered answered) override;
    bool bringBlockingQuestionForward() override;

private:
    QWidget* workingWindow() const;
    // Shows the question window-modal over `owner`, or modal to the whole program without.
    void show(
        QWidget* owner, const AlertRequest& request, const QObject* context, Answered answered);

    std::function<QWidget*()> m_mainWindow;
    WindowFocusBackend* m_focus;
};

} // namespace vocapel
