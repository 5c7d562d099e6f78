#pragma once

#include "Settings/AppConfig.h"
#include "Shell/Settings/DesktopSettingsDraft.h"
#include "Shell/Settings/SettingsDraftValidation.h"

#include <QString>

namespace vocapel::SettingsSavePolicy {

// The configuration a save of `draft` over `current` stores: every field the settings page
// edits taken from the draft and normalised, everything else (window size, zoom, saved
// positions, other unknown keys) kept. Theme and appearance come from `current`, since
// the theme page stores them itself. Throws the first error in the order the fields are
// checked: the dictation and edit keys, the optional keys (file page, launcher,
// screenshot, slots 1 to 5), then a key shared by two fields, then a changed key that is
// one of the desktop's shortcuts (`symbolicMatch`).
AppConfig nextConfig(const DesktopSettingsDraft& draft, const AppConfig& current,
    const SettingsDraftValidation::ShortcutLookup& symbolicMatch);

// The typed seconds trimmed and read as a decimal integer (full-width digits too),
// `saved` when that fails, and never below 10.
qint64 maxSeconds(const QString& typed, qint64 saved);
// What the seconds row says after a save that could not read the typed text and kept the
// saved value; empty when the text was read.
QString keptSecondsNotice(const QString& typed, qint64 saved);

// The success message naming the dictation and edit keys as every text shows them.
QString savedNotice(const AppConfig& saved);

} // namespace vocapel::SettingsSavePolicy
