// The login item, and the sound player's view of the configuration.

#include "AppState.h"

#include "Audio/SystemSoundPlayer.h"
#include "Foundation/ErrorDescription.h"
#include "Shell/LoginItemServicing.h"
#include "Storage/AppLogger.h"

#include <QPointer>

namespace vocapel {

void AppState::refreshLoginItemStatus()
{
    const LoginItemServiceStatus status = m_loginItems->status();
    setLoginItemStatus(status);
    setLoginItemEnabled(status == LoginItemServiceStatus::enabled);
}

void AppState::updateLoginItemRegistration(bool enabled)
{
    std::exception_ptr failure;
    try {
        if (m_loginItems->status() == LoginItemServiceStatus::enabled) {
            if (!enabled)
                m_loginItems->unregisterItem();
        } else if (enabled) {
            // Also from "requires approval" and "not found": asking again is the way out.
            m_loginItems->registerItem();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The switch shows the real state before any notice about the failure.
    refreshLoginItemStatus();
    if (failure)
        std::rethrow_exception(failure);
}

void AppState::showLoginItemRegistrationError(const std::exception& error)
{
    showErrorNotice(QStringLiteral("自動起動の設定に失敗しました\n") + ErrorDescription::of(error));
}

void AppState::installSoundPlayerSources()
{
    auto* player = dynamic_cast<SystemSoundPlayer*>(m_sound.get());
    if (!player)
        return;
    // The player outlives the state: it reads the configuration at each sound, and the
    // defaults once the state is gone.
    const QPointer<AppState> state(this);
    player->settings = [state] { return state ? state->config().sounds : SoundSettings(); };
    player->volumes = [state] { return state ? state->config().soundVolumes : SoundVolumes(); };
    player->log = [logger = m_logger](const QString& line) { logger->log(line); };
}

} // namespace vocapel
