#pragma once

#include <QtGlobal>

namespace vocapel {

// The virtual key code of a main key from its X keysym: the hotkey table's key, Escape
// (53) or Return (36); any other key gets 0xFFFF, a code outside the table.
quint32 virtualKeyCodeForKeysym(unsigned long keysym);

} // namespace vocapel
