#pragma once

#include "State/AlertPresenting.h"

namespace vocapel {

// Shows each alert as a message box: `run` application-modal and waiting for it, `ask`
// window-modal over the active window (when there is one) without waiting.
class ModalAlertPresenter final : public AlertPresenting {
public:
    AlertResponse run(const AlertRequest& request) override;
    void ask(const AlertRequest& request, const QObject* context, Answered answered) override;
};

} // namespace vocapel
