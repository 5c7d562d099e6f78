#include "Phone/CustomKeys/CustomKeyAction.h"

#include "Foundation/TextSupport.h"
#include "Phone/Config/PhoneConfig.h"

using namespace Qt::StringLiterals;

namespace vocapel {

CustomKeyAction CustomKeyAction::of(Kind kind)
{
    CustomKeyAction action;
    action.kind = kind;
    return action;
}

CustomKeyAction CustomKeyAction::text(const QString& value)
{
    CustomKeyAction action = of(Kind::text);
    action.value = value;
    return action;
}

CustomKeyAction CustomKeyAction::phrase(const QString& id)
{
    CustomKeyAction action = of(Kind::phrase);
    action.id = id;
    return action;
}

CustomKeyAction CustomKeyAction::phraseGroup(const QString& id)
{
    CustomKeyAction action = of(Kind::phraseGroup);
    action.id = id;
    return action;
}

CustomKeyAction CustomKeyAction::switchLayer(KeyboardLayout::Layer target)
{
    CustomKeyAction action = of(Kind::switchLayer);
    action.layer = target;
    return action;
}

CustomKeyAction CustomKeyAction::dictateCustom(qint64 slot)
{
    CustomKeyAction action = of(Kind::dictateCustom);
    action.slot = slot;
    return action;
}

std::optional<int> CustomKeyAction::customDictateSlot() const
{
    if (kind != Kind::dictateCustom)
        return std::nullopt;
    return PhoneConfig::normalizedCustomSlot(slot);
}

std::optional<int> CustomKeyAction::cursorOffset() const
{
    if (kind == Kind::cursorLeft)
        return -1;
    if (kind == Kind::cursorRight)
        return 1;
    return std::nullopt;
}

std::optional<QString> CustomKeyAction::romajiComposedCharacter() const
{
    if (kind != Kind::text || value.contains(u"{cursor}"_s)
        || TextSupport::graphemeCount(value) != 1)
        return std::nullopt;
    return value;
}

bool CustomKeyAction::operator==(const CustomKeyAction& other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::text:
        return TextSupport::canonicallyEqual(value, other.value);
    case Kind::phrase:
    case Kind::phraseGroup:
        return TextSupport::canonicallyEqual(id, other.id);
    case Kind::switchLayer:
        return layer == other.layer;
    case Kind::dictateCustom:
        return slot == other.slot;
    default:
        return true;
    }
}

} // namespace vocapel
