#include "Shell/Updates/UpdateBannerPolicy.h"

namespace vocapel::UpdateBannerPolicy {

std::optional<UpdateBannerContent> content(const UpdateCheckState& updateCheck,
    const AppPhase& phase, bool barVisible, bool failurePanelVisible,
    const std::optional<QString>& dismissedVersion)
{
    if (updateCheck.kind != UpdateCheckState::Kind::updateAvailable)
        return std::nullopt;
    if (!barVisible || failurePanelVisible)
        return std::nullopt;
    const QString& version = updateCheck.version;
    if (dismissedVersion && *dismissedVersion == version)
        return std::nullopt;
    const bool busy = !phase.isResting();
    const QString text = QStringLiteral("新しいバージョン ") + version
        + QStringLiteral(" があります。")
        + (busy ? QStringLiteral("録音が終わったらクリックで入手先を表示")
                : QStringLiteral("クリックで入手先を表示"));
    return UpdateBannerContent{text, !busy};
}

} // namespace vocapel::UpdateBannerPolicy
