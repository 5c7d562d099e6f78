#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace vocapel {

// One request sent to a model, as one line of "history.jsonl". `ts` (local time
// "yyyy-MM-dd HH:mm:ss") is the record's identity.
struct HistoryRecord {
    QString ts;
    double dur = 0;
    double elapsed = 0;
    QString text;
    std::optional<QString> mode;
    std::optional<QString> audio;
    std::optional<bool> failed;
    std::optional<QString> error;
    std::optional<QString> original;

    // How a record stored without "mode" is read: with options, their `defaultMode`
    // (possibly absent); without options, "dictate".
    struct DecodingOptions {
        std::optional<QString> defaultMode;
    };

    const QString& id() const { return ts; }
    // "custom" followed by a decimal number from 1 to 5.
    bool isCustom() const;
    // A record of a transcription that failed; it has an error and no text to use.
    bool isFailed() const { return failed.value_or(false); }
    // Only plain dictations and edits that succeeded may teach correction examples.
    bool allowsExampleLearning() const;

    // None when a required member is missing or any member has the wrong type.
    static std::optional<HistoryRecord> fromJson(
        const QJsonObject& object, const std::optional<DecodingOptions>& options = std::nullopt);
    // Absent optional fields are left out, never written as null.
    QJsonObject toJson() const;
    // The compact one-line form, without the line break.
    QByteArray toJsonLine() const;

    bool operator==(const HistoryRecord&) const = default;
};

} // namespace vocapel
