#include "LoginItem.h"

#include "Foundation/ErrorDescription.h"
#include "Shell/LoginItemServicing.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

namespace vocapel {

LoginItem::LoginItem(AppState& state, std::shared_ptr<LoginItemServicing> service, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_service(std::move(service))
{
}

void LoginItem::refreshLoginItemStatus()
{
    const LoginItemServiceStatus status = m_service->status();
    setLoginItemStatus(status);
    setLoginItemEnabled(status == LoginItemServiceStatus::enabled);
}

void LoginItem::updateLoginItemRegistration(bool enabled)
{
    std::exception_ptr failure;
    try {
        if (m_service->status() == LoginItemServiceStatus::enabled) {
            if (!enabled)
                m_service->unregisterItem();
        } else if (enabled) {
            // Also from "requires approval" and "not found": asking again is the way out.
            m_service->registerItem();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The switch shows the real state before any notice about the failure.
    refreshLoginItemStatus();
    if (failure)
        std::rethrow_exception(failure);
}

void LoginItem::showLoginItemRegistrationError(const std::exception& error)
{
    m_state.shell().showErrorNotice(
        QStringLiteral("自動起動の設定に失敗しました\n") + ErrorDescription::of(error));
}

} // namespace vocapel
