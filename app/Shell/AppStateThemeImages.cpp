#include "State/AppState.h"

namespace vocapel {

// No theme ships its pictures yet: every theme shows without them.
QImage AppState::themeImage(const QString& themeID, ThemeAssets::Kind kind)
{
    Q_UNUSED(themeID);
    Q_UNUSED(kind);
    return {};
}

} // namespace vocapel
