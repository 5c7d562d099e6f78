#pragma once

#include <QString>

namespace vocapel::KanaSupport {

// Katakana to hiragana by code point: U+30A1 to U+30F6 move down by 0x60, ヽ and ヾ become
// ゝ and ゞ; everything else (the prolonged sound mark ー among it) passes unchanged.
QString katakanaToHiragana(QStringView text);

} // namespace vocapel::KanaSupport
