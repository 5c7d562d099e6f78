#pragma once

#include "Settings/AppConfig.h"
#include "Settings/SoundVolumes.h"
#include "Shell/Settings/SettingsDraft.h"

namespace vocapel {

// The settings page's draft: the shared draft of the editable settings plus what only
// the desktop pages edit.
struct DesktopSettingsDraft {
    explicit DesktopSettingsDraft(const AppConfig& config);

    SettingsDraft draft;
    SoundVolumes soundVolumes;
    bool billingGuidanceDismissed = false;
    // The configuration's unknown key "failure_dialog"; true when absent or not a Boolean.
    bool failureDialog = true;

    // The recording card's switch "課金の案内を表示する": the negation of the dismissal.
    bool showsBillingGuidance() const { return !billingGuidanceDismissed; }
    void setShowsBillingGuidance(bool shows) { billingGuidanceDismissed = !shows; }

    // Compared with a draft built from `config`, so a value the draft holds in its
    // normalised form counts as unchanged.
    bool hasUnsavedChanges(const AppConfig& config) const
    {
        return !(*this == DesktopSettingsDraft(config));
    }

    // The draft once the configuration went from `previous` to `current` by a change other
    // than the draft's own save: what that change altered is taken, every other unsaved
    // edit is kept (SettingsDraft::followingChange).
    DesktopSettingsDraft followingChange(const AppConfig& previous, const AppConfig& current) const;

    bool operator==(const DesktopSettingsDraft&) const = default;
};

} // namespace vocapel
