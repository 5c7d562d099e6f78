#pragma once

#include "Settings/BundledSound.h"

#include <QList>
#include <QStringView>
#include <optional>

namespace vocapel::SoundCatalog {

// The twelve built-in sounds in display order.
const QList<BundledSound>& bundledSounds();

// The built-in sound with exactly this id (case-sensitive); none for any other text,
// the empty text included.
std::optional<BundledSound> resolve(QStringView id);

} // namespace vocapel::SoundCatalog
