#pragma once

#include "ReleaseNote.h"

#include <QList>

namespace vocapel::ReleaseNotesData {

// Every release, newest first; the order is the display order. Built on first use and
// never changed.
const QList<ReleaseNote>& all();

} // namespace vocapel::ReleaseNotesData
