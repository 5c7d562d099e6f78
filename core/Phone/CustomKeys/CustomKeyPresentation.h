#pragma once

#include <QString>

namespace vocapel::CustomKeyPresentation {

// A text value as a key shows it: template tokens by their short names, {cursor} gone,
// spaces (U+0020 and U+3000) as "␣".
QString displayText(const QString& value);

} // namespace vocapel::CustomKeyPresentation
