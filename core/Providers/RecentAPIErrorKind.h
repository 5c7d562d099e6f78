#pragma once

#include <QString>

namespace vocapel {

// What kind of AI failure the recent-error card explains.
struct RecentAPIErrorKind {
    enum class Type { blocked, rateLimit, invalidAPIKey, modelNotFound, serverBusy, connectivity };

    Type type = Type::rateLimit;
    // The provider's block reason; only for `blocked`.
    QString reason;

    static RecentAPIErrorKind blocked(QString reason) { return {Type::blocked, std::move(reason)}; }
    static RecentAPIErrorKind rateLimit() { return {Type::rateLimit, {}}; }
    static RecentAPIErrorKind invalidAPIKey() { return {Type::invalidAPIKey, {}}; }
    static RecentAPIErrorKind modelNotFound() { return {Type::modelNotFound, {}}; }
    static RecentAPIErrorKind serverBusy() { return {Type::serverBusy, {}}; }
    static RecentAPIErrorKind connectivity() { return {Type::connectivity, {}}; }

    bool operator==(const RecentAPIErrorKind& other) const
    {
        return type == other.type && (type != Type::blocked || reason == other.reason);
    }
};

} // namespace vocapel
