#pragma once

#include "Phone/Bridge/KeyboardBridge.h"

namespace vocapel::test {

// An open, idle session written at `updatedAt`, with every optional value absent.
inline KeyboardBridgeState bareBridgeState(double updatedAt = 1000)
{
    return KeyboardBridgeState(1, true, false, std::nullopt, BridgePhase::idle,
        QStringLiteral("dictate"), 1, std::nullopt, 0, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, 180,
        updatedAt);
}

inline BridgeResult bridgeResult(const QString& id, const QString& text, double createdAt)
{
    BridgeResult result;
    result.id = id;
    result.text = text;
    result.createdAt = createdAt;
    return result;
}

} // namespace vocapel::test
