#include "DictateStyle.h"

namespace vocapel {

QString toString(DictateStyle style)
{
    switch (style) {
    case DictateStyle::formal:
        return QStringLiteral("formal");
    case DictateStyle::light:
        return QStringLiteral("light");
    case DictateStyle::verbatim:
        return QStringLiteral("verbatim");
    }
    return QStringLiteral("formal");
}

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

namespace DictateStyles {

std::optional<DictateStyle> fromString(const QString& raw)
{
    for (DictateStyle style : allCases) {
        if (toString(style) == raw)
            return style;
    }
    return std::nullopt;
}

DictateStyle normalized(const QString& raw)
{
    return fromString(raw).value_or(DictateStyle::formal);
}

} // namespace DictateStyles

} // namespace vocapel
