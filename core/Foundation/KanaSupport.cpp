#include "Foundation/KanaSupport.h"

namespace vocapel::KanaSupport {

QString katakanaToHiragana(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result) {
        const char16_t code = c.unicode();
        if (code >= 0x30A1 && code <= 0x30F6)
            c = QChar(char16_t(code - 0x60));
        else if (code == 0x30FD || code == 0x30FE)
            c = QChar(char16_t(code - 0x60));
    }
    return result;
}

} // namespace vocapel::KanaSupport
