#pragma once

#include "Shell/Settings/SettingsDraft.h"
#include "Views/Settings/Rows/DraftBinding.h"

namespace vocapel {

class Settings;

// Bindings of one field of the settings draft: read from the draft, written into it. They
// read empty or false once the settings are gone.
TextBinding draftFieldBinding(Settings& settings, QString SettingsDraft::*field);
BoolBinding draftFieldBinding(Settings& settings, bool SettingsDraft::*field);

} // namespace vocapel
