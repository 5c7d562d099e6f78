#pragma once

#include "Dictation/AppPhase.h"
#include "Shell/Updates/UpdateCheckState.h"

#include <QString>
#include <optional>

namespace vocapel {

// What the update banner says and whether a click on its message opens the update.
struct UpdateBannerContent {
    QString text;
    bool isClickable = false;
    bool operator==(const UpdateBannerContent&) const = default;
};

namespace UpdateBannerPolicy {

// The banner for an available update while the floating bar is on screen, unless the
// failure panel has content or the user closed the banner of that very version. During a
// recording or its processing the banner asks for a click afterwards and takes none.
std::optional<UpdateBannerContent> content(const UpdateCheckState& updateCheck,
    const AppPhase& phase, bool barVisible, bool failurePanelVisible,
    const std::optional<QString>& dismissedVersion);

} // namespace UpdateBannerPolicy

} // namespace vocapel
