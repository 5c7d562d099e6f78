#pragma once

#include "State/AlertPresenting.h"

namespace vocapel {

// Shows each alert as an application-modal message box and waits for it.
class ModalAlertPresenter final : public AlertPresenting {
public:
    AlertResponse run(const AlertRequest& request) override;
};

} // namespace vocapel
