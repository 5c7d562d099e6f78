#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// The phone companion app's settings. A plain value whose member initialisers are the
// defaults. Reading is tolerant member by member, never fails and keeps the keys it does
// not know in `unknown`; the legacy keys "custom_dictate_prompt" and "auto_return" are
// read (or dropped) but never written.
struct PhoneConfig {
    // Characters are grapheme clusters.
    static constexpr qsizetype maximumCustomDictatePromptLength = 2000;
    static constexpr qsizetype customDictateSlotCount = 5;

    // Always five prompts, slot 1 first.
    QStringList customDictatePrompts = normalizedPrompts({});
    // "default" stands for the picker's default row.
    QString model = QStringLiteral("default");
    // "formal", "light" or "verbatim".
    QString dictateStyle = QStringLiteral("formal");
    // 5, 15 or 60.
    qint64 sessionMinutes = 15;
    // 60, 180 or 300.
    qint64 maxSeconds = 180;
    // "none", "failed" or "all".
    QString audioRetention = QStringLiteral("failed");
    bool copyToClipboard = true;
    // The keyboard inserts a finished result by itself.
    bool autoInsert = true;
    // Every key this version does not know, with its value.
    QJsonObject unknown;

    // Built once, on first use, from any thread.
    static const PhoneConfig& defaults();

    // The slot when it lies in 1...5, otherwise 1.
    static int normalizedCustomSlot(std::optional<qint64> slot);
    // The first five prompts, each cut to the maximum length, padded with empty prompts.
    static QStringList normalizedPrompts(const QStringList& prompts);

    static PhoneConfig fromJson(const QJsonObject& object);
    QJsonObject toJson() const;
    // Bytes that are not a JSON object give the defaults.
    static PhoneConfig decode(const QByteArray& bytes);
    QByteArray encode() const;

    bool operator==(const PhoneConfig&) const = default;
};

} // namespace vocapel
