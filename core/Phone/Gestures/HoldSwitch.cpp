#include "Phone/Gestures/HoldSwitch.h"

#include "Phone/Keyboard/FlickTable.h"

namespace vocapel::HoldSwitch {

using KeyboardLayout::KeySpec;
using KeyboardLayout::Layer;

bool shouldStart(double, double distance)
{
    return distance >= movement; // false for a distance that is not a number
}

std::optional<qsizetype> keyIndex(QPointF point, const QList<QRectF>& frames)
{
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QRectF frame = frames[i].normalized();
        if (point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top()
            && point.y() < frame.bottom())
            return i;
    }
    return std::nullopt;
}

std::optional<HoldSwitchInsertion> insertion(const KeySpec& key, Layer layer,
    KeyboardSettings::Width spaceWidth, const QString& comma, const QString& period)
{
    auto asText = [](const std::optional<QString>& text) -> std::optional<HoldSwitchInsertion> {
        if (!text)
            return std::nullopt;
        return HoldSwitchInsertion::insert(*text);
    };
    if (layer == Layer::emoji)
        return key.kind == KeySpec::Kind::character ? asText(key.text) : std::nullopt;
    switch (key.kind) {
    case KeySpec::Kind::kana:
        return asText(FlickTable::character(key.text, FlickDirection::center, comma, period));
    case KeySpec::Kind::alpha:
        return asText(AlphaFlickTable::character(key.text, FlickDirection::center));
    case KeySpec::Kind::character:
        return asText(key.text);
    case KeySpec::Kind::deleteKey:
        return HoldSwitchInsertion::deleteOnce();
    case KeySpec::Kind::space:
        return HoldSwitchInsertion::insert(
            spaceWidth == KeyboardSettings::Width::full && KeyboardLayout::composes(layer)
                ? QStringLiteral("\u3000")
                : QStringLiteral(" "));
    case KeySpec::Kind::enter:
        return HoldSwitchInsertion::insert(QStringLiteral("\n"));
    default:
        return std::nullopt;
    }
}

} // namespace vocapel::HoldSwitch
