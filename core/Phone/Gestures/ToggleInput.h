#pragma once

#include "Phone/Keyboard/FlickDirection.h"

#include <QString>
#include <optional>

namespace vocapel {

// Multi-tap on the kana keys: a further tap on the same key within the window replaces
// the character just typed with the next one of that key (か, き, く, け, こ, か, ...).
// The caller keeps one between taps.
struct ToggleInput {
    std::optional<QString> previousKey; // the key of the last counted tap
    std::optional<double> previousTime; // its time in seconds

    void reset();

    // The character that replaces `last`, or none when this tap types normally. Flicks,
    // long presses, flick-only input and keys outside the kana table end a sequence.
    std::optional<QString> replacement(const QString& key, const std::optional<QString>& last,
        double at, double window, bool flickOnly, FlickDirection direction, bool longPressed,
        const QString& comma, const QString& period);

    // The character after `after` in the key's cycle centre, left, up, right, down; the
    // punctuation key cycles through the configured comma and period first.
    static std::optional<QString> next(
        QStringView after, QStringView key, const QString& comma, const QString& period);
};

} // namespace vocapel
