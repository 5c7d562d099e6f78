#pragma once

#include <QString>
#include <optional>

namespace vocapel::ConvertResponseParser {

struct Result {
    QString text;
    // The model went on beyond the typed reading (its line began with "+").
    bool extended = false;

    bool operator==(const Result&) const = default;
};

// The one candidate in a model's reply to the conversion prompt; none when the reply holds
// nothing usable or far more than the reading could stand for.
std::optional<Result> parse(const QString& reply, const QString& reading);

} // namespace vocapel::ConvertResponseParser
