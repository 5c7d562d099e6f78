#pragma once

#include "State/Published.h"

#include "Shell/LoginItemServiceStatus.h"

#include <QObject>
#include <exception>
#include <memory>

namespace vocapel {

class AppState;
class LoginItemServicing;

// Whether the program starts when the user logs in: the item's status as the desktop has
// it, its registration from the status menu's switch, and whether the home page suggests
// it. Main thread only.
class LoginItem final : public QObject {
    Q_OBJECT

public:
    // `state`: the error notice still lives in the state; nothing else of it is used.
    LoginItem(
        AppState& state, std::shared_ptr<LoginItemServicing> service, QObject* parent = nullptr);

    // Reads the item's status from the desktop again.
    void refreshLoginItemStatus();
    // Registers or removes the login item as wanted; throws the service's error after
    // refreshing the status.
    void updateLoginItemRegistration(bool enabled);
    void showLoginItemRegistrationError(const std::exception& error);
    // "あとで" of the home page's suggestion: hidden for the rest of this run only.
    void deferLoginItemSuggestion() { setLoginItemSuggestionDeferred(true); }
    bool shouldShowLoginItemSuggestion() const
    {
        return m_loginItemStatus != LoginItemServiceStatus::enabled
            && !m_loginItemSuggestionDeferred;
    }

    VOCAPEL_PUBLISHED(bool, loginItemEnabled, setLoginItemEnabled){false};
    VOCAPEL_PUBLISHED(LoginItemServiceStatus, loginItemStatus, setLoginItemStatus){
        LoginItemServiceStatus::notRegistered};
    VOCAPEL_PUBLISHED(bool, loginItemSuggestionDeferred, setLoginItemSuggestionDeferred){false};

private:
    // What it still reaches in the state: the error notice.
    AppState& m_state;
    std::shared_ptr<LoginItemServicing> m_service;
};

} // namespace vocapel
