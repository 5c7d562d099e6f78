#include "Phone/CustomKeys/CustomKey.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

CustomKeyDisplay CustomKeyDisplay::withIcon(const QString& icon)
{
    return CustomKeyDisplay{Kind::icon, icon, QString()};
}

CustomKeyDisplay CustomKeyDisplay::withText(const QString& text)
{
    return CustomKeyDisplay{Kind::text, QString(), text};
}

CustomKeyDisplay CustomKeyDisplay::withIconText(const QString& icon, const QString& text)
{
    return CustomKeyDisplay{Kind::iconText, icon, text};
}

CustomKeyDisplay CustomKeyDisplay::defaultFace()
{
    return CustomKeyDisplay{};
}

bool CustomKeyDisplay::operator==(const CustomKeyDisplay& other) const
{
    if (kind != other.kind)
        return false;
    const bool iconMatches = TextSupport::canonicallyEqual(icon, other.icon);
    const bool textMatches = TextSupport::canonicallyEqual(text, other.text);
    switch (kind) {
    case Kind::icon:
        return iconMatches;
    case Kind::text:
        return textMatches;
    case Kind::iconText:
        return iconMatches && textMatches;
    case Kind::defaultFace:
        return true;
    }
    return true;
}

} // namespace vocapel
