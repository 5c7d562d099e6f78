#pragma once

#include "Phone/Gestures/KeyboardSettings.h"
#include "Phone/Keyboard/KeySpec.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <optional>

namespace vocapel {

// What lifting the finger at the end of a hold-and-slide does.
struct HoldSwitchInsertion {
    enum class Kind { text, deleteBackward };

    Kind kind = Kind::text;
    QString text;

    static HoldSwitchInsertion insert(const QString& text) { return {Kind::text, text}; }
    static HoldSwitchInsertion deleteOnce() { return {Kind::deleteBackward, {}}; }
    bool operator==(const HoldSwitchInsertion&) const = default;
};

// Holding a key and sliding onto another inserts a character of the key under the finger.
namespace HoldSwitch {

// Finger travel in points after which a hold-and-slide begins.
inline constexpr double movement = 8.0;

bool shouldStart(double elapsed, double distance);
// The first frame that contains the point; a point on a frame's right or bottom edge is
// outside it.
std::optional<qsizetype> keyIndex(QPointF point, const QList<QRectF>& frames);
std::optional<HoldSwitchInsertion> insertion(const KeyboardLayout::KeySpec& key,
    KeyboardLayout::Layer layer, KeyboardSettings::Width spaceWidth, const QString& comma,
    const QString& period);

} // namespace HoldSwitch

} // namespace vocapel
