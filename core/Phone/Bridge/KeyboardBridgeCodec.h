#pragma once

#include "Phone/Bridge/KeyboardBridge.h"

#include <QByteArray>
#include <optional>

namespace vocapel {

// The bridge records as compact UTF-8 JSON with snake_case keys. A state is written with all
// twenty keys (absent values as null), a command with only the values that count for its
// kind. Reading fails the whole record on a missing or mistyped required value; absent
// optional values fall back as the fields document.
namespace KeyboardBridgeCodec {

// A record JSON cannot hold (a non-finite level or time stamp) gives "{}".
QByteArray encode(const KeyboardBridgeState& state);
QByteArray encode(const KeyboardBridgeCommand& command);
// Anything but a valid record gives none.
std::optional<KeyboardBridgeState> decode(const QByteArray& text);
std::optional<KeyboardBridgeCommand> decodeCommand(const QByteArray& text);

} // namespace KeyboardBridgeCodec

} // namespace vocapel
