#pragma once

#include "State/AlertPresenting.h"

#include <functional>

class QWidget;

namespace vocapel {

// Shows each alert as a message box: `run` application-modal and waiting for it, `ask`
// without waiting, window-modal over the window the user works in: the active one, else the
// main window while it is shown; with neither, application-modal.
class ModalAlertPresenter final : public AlertPresenting {
public:
    // `mainWindow` gives the program's main window, or null (may be empty).
    explicit ModalAlertPresenter(std::function<QWidget*()> mainWindow = {});

    AlertResponse run(const AlertRequest& request) override;
    void ask(const AlertRequest& request, const QObject* context, Answered answered) override;

private:
    QWidget* workingWindow() const;

    std::function<QWidget*()> m_mainWindow;
};

} // namespace vocapel
