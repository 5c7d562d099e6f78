#pragma once

#include "Phone/Compose/ComposeCandidate.h"

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// The marked text and its candidates. Idle is the state with an empty text and all other
// fields at their defaults.
struct ComposeState {
    // The composing text: kana plus any pending romaji letters; never empty while composing.
    QString text;
    QList<ComposeCandidate> candidates; // in display order
    std::optional<int> selected;
    bool autoSelected = false; // chosen by the space key, not by the user
    // A selected candidate that left the list but is still shown.
    std::optional<ComposeCandidate> retainedSelection;

    static ComposeState idle() { return {}; }
    static ComposeState composing(const QString& text, const QList<ComposeCandidate>& candidates,
        std::optional<int> selected = std::nullopt, bool autoSelected = false,
        std::optional<ComposeCandidate> retainedSelection = std::nullopt)
    {
        return {text, candidates, selected, autoSelected, std::move(retainedSelection)};
    }

    bool isComposing() const { return !text.isEmpty(); }
    // The kana of the text; a pending lone "n" counts as "ん".
    QString reading() const;
    std::optional<ComposeCandidate> selectedCandidate() const;
    // The selected candidate in place of the part of the text it covers.
    QString displayedText() const;
    // The characters of the text a candidate covers.
    int coveredLength(const ComposeCandidate& candidate) const;

    bool operator==(const ComposeState&) const = default;
};

} // namespace vocapel
