#include "RecordingMode.h"

#include "Foundation/TextSupport.h"
#include "Settings/DictateStyle.h"

namespace vocapel {

namespace {

QString customName(int slot)
{
    return QStringLiteral("custom") + TextSupport::formatFixed(double(slot) + 1, 0);
}

} // namespace

QString RecordingMode::logName() const
{
    switch (kind) {
    case Kind::dictate:
        return QStringLiteral("dictate");
    case Kind::edit:
        return QStringLiteral("edit");
    case Kind::custom:
        return customName(slot);
    }
    return {};
}

std::optional<QString> RecordingMode::historyMode(DictateStyle style) const
{
    switch (kind) {
    case Kind::dictate:
        switch (style) {
        case DictateStyle::formal:
            return std::nullopt;
        case DictateStyle::light:
            return QStringLiteral("light");
        case DictateStyle::verbatim:
            return QStringLiteral("verbatim");
        }
        return std::nullopt;
    case Kind::edit:
        return std::nullopt;
    case Kind::custom:
        return customName(slot);
    }
    return std::nullopt;
}

std::optional<QString> RecordingMode::historyMode() const
{
    return historyMode(DictateStyle::formal);
}

} // namespace vocapel
