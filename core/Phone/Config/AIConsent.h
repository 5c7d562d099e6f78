#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace vocapel {

// The user's consent to send audio and text to the AI services: which version of the
// consent text was accepted, and when. A record without a date is not a consent.
struct AIConsent {
    qint64 version = 0;
    std::optional<QDateTime> acceptedAt;

    AIConsent() = default;
    AIConsent(qint64 version, std::optional<QDateTime> acceptedAt = std::nullopt)
        : version(version)
        , acceptedAt(std::move(acceptedAt))
    {
    }

    bool operator==(const AIConsent&) const = default;
};

namespace AIConsentPolicy {

// The version of the consent text shown now; a consent to any other version asks again.
inline constexpr qint64 currentVersion = 2;

bool isAccepted(const std::optional<AIConsent>& consent);

} // namespace AIConsentPolicy

// The stored form: {"version": 2, "accepted_at": "2025-04-01T09:30:00Z"}, the date in UTC
// with whole seconds, null when absent.
namespace AIConsentCodec {

// Throws EncodingError when the date cannot be written as such a date-time.
QByteArray encode(const AIConsent& consent);
// Anything but such an object (a fractional second or a missing zone in the date
// included) gives none.
std::optional<AIConsent> decode(const QByteArray& bytes);

// Seconds are cut to whole seconds. Empty for an invalid date or a year outside 1...9999.
QString formatDate(const QDateTime& date);
// Exactly yyyy-MM-ddTHH:mm:ss followed by "Z" or a ±hh:mm offset; the result is in UTC.
std::optional<QDateTime> parseDate(const QString& text);

} // namespace AIConsentCodec

} // namespace vocapel
