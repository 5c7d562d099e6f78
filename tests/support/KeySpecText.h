#pragma once

#include "Phone/Keyboard/KeySpec.h"

#include <QString>
#include <ostream>

// Key grids written as short text ("customColumn(5,6,7,8) kana(あ) delete"), so that a
// test can state whole rows as one readable line.
QString keySpecText(const vocapel::KeyboardLayout::KeySpec& keySpec);
QString keyRowText(const vocapel::KeyboardLayout::KeyRow& row);

namespace vocapel::KeyboardLayout {
void PrintTo(const KeySpec& keySpec, std::ostream* os);
}
