#include "Phone/CustomKeys/CustomKeyValidation.h"

#include "Foundation/TextSupport.h"
#include "Phone/Config/PhoneConfig.h"

namespace vocapel::CustomKeyValidation {

const char* ValidationCases::name(Kind kind)
{
    switch (kind) {
    case emptyValue:
        return "emptyValue";
    case emptyDisplayText:
        return "emptyDisplayText";
    case emptyIcon:
        return "emptyIcon";
    }
    return "";
}

CustomKey validate(const CustomKey& key, bool truncateValue)
{
    using Action = CustomKeyAction::Kind;
    using Face = CustomKeyDisplay::Kind;
    CustomKey result = key;
    if (key.action.kind == Action::text) {
        if (key.action.value.isEmpty())
            throw ValidationError(ValidationError::emptyValue);
        if (truncateValue)
            result.action.value = TextSupport::prefixGraphemes(key.action.value, maxValueLength);
    } else if (key.action.kind == Action::dictateCustom) {
        result.action.slot = PhoneConfig::normalizedCustomSlot(key.action.slot);
    }
    switch (key.display.kind) {
    case Face::icon:
        if (key.display.icon.isEmpty())
            throw ValidationError(ValidationError::emptyIcon);
        break;
    case Face::text:
        if (key.display.text.isEmpty())
            throw ValidationError(ValidationError::emptyDisplayText);
        result.display.text = TextSupport::prefixGraphemes(key.display.text, maxDisplayTextLength);
        break;
    case Face::iconText:
        if (key.display.icon.isEmpty())
            throw ValidationError(ValidationError::emptyIcon);
        if (key.display.text.isEmpty())
            throw ValidationError(ValidationError::emptyDisplayText);
        result.display.text = TextSupport::prefixGraphemes(key.display.text, maxIconTextLength);
        break;
    case Face::defaultFace:
        break;
    }
    return result;
}

} // namespace vocapel::CustomKeyValidation
