#include "DictateStyle.h"

namespace vocapel {

QString title(DictateStyle style)
{
    switch (style) {
    case DictateStyle::formal:
        return QStringLiteral("整形");
    case DictateStyle::light:
        return QStringLiteral("軽めの整形");
    case DictateStyle::verbatim:
        return QStringLiteral("そのまま");
    }
    return QStringLiteral("整形");
}

} // namespace vocapel
