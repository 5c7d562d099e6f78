#pragma once

#include "Hotkeys/HotkeySaveFailure.h"

#include <QList>
#include <QString>

namespace vocapel::HotkeySaveErrorMessage {

// One line per key taken by a system shortcut, then one line listing the other refused
// keys; the empty text for no failures.
QString text(const QList<HotkeySaveFailure>& failures);

} // namespace vocapel::HotkeySaveErrorMessage
