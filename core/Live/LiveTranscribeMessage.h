#pragma once

#include "Live/LiveTranscribeEvent.h"

#include <QByteArray>
#include <optional>

namespace vocapel::LiveTranscribeMessage {

// One audio message: the PCM bytes (16 kHz mono 16-bit little-endian) in Base64.
QByteArray audio(const QByteArray& pcm);

// The end-of-audio message.
QByteArray audioStreamEnd();

// The event a message from the service carries; none for malformed, unknown or
// uninteresting messages. Never throws.
std::optional<LiveTranscribeEvent> parse(const QByteArray& message);

} // namespace vocapel::LiveTranscribeMessage
