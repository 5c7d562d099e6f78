#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// One custom prompt slot: its hotkey text (empty for none), its instruction as stored
// (empty when it equals the slot's preset) and the slot object's other keys.
struct CustomPromptConfig {
    static constexpr int slotCount = 5;

    QString hotkey;
    QString prompt;
    QJsonObject unknown;

    // Exactly `slotCount` slots: the first five, padded with empty slots.
    static QList<CustomPromptConfig> normalized(QList<CustomPromptConfig> list);

    // No value for a non-object. A missing or non-text "hotkey"/"prompt" gives the empty
    // text; other keys are kept in `unknown`.
    static std::optional<CustomPromptConfig> fromJson(const QJsonValue& value);
    // The kept keys, then "hotkey" and "prompt" (always written, they win over kept keys).
    QJsonObject toJson() const;

    bool operator==(const CustomPromptConfig&) const = default;
};

} // namespace vocapel
