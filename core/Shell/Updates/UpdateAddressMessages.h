#pragma once

#include "Appcast.h"

#include <QString>

// What the program says about the addresses of its update check: a feed address in the
// settings it refuses, where to set one, and a release's link it will not open.
namespace vocapel::UpdateAddressMessages {

// The update page's line in place of "アップデートの確認は設定されていません" while the
// settings name a feed the program refuses.
QString feedRefused();
// Why the feed's address is refused, as the update page's next line says it.
QString feedRefusalReason(AddressRefusal refusal);
// How to set a feed up in `settingsFile` (as FileSupport::homeShortened gives it); `refused`: the
// file already names one that must be corrected.
QString feedHowTo(const QString& settingsFile, bool refused);

// The update alert's text when the release's link was refused.
QString releaseLinkRefused(AddressRefusal refusal);

// The reason in the log's words (English).
QString logReason(AddressRefusal refusal);

} // namespace vocapel::UpdateAddressMessages
