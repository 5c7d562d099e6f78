// The sound player's view of the configuration.

#include "AppState.h"

#include "Audio/SystemSoundPlayer.h"
#include "Storage/AppLogger.h"

#include <QPointer>

namespace vocapel {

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
