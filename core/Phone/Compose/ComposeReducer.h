#pragma once

#include "Phone/Compose/ComposeState.h"
#include "Phone/Compose/KanaModifier.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace vocapel {

// The composition engine of the phone keyboard: takes one input event at a time and answers
// the edits the host text field must make. Answers of conversion lookups carry the
// generation of the request they answer; answers of another generation are dropped.
class ComposeReducer {
public:
    struct Event {
        enum class Kind {
            modifyTo,
            romaji,
            input,
            select,
            candidates,
            emojiCandidates,
            llmCandidate,
            llmRequested,
            llmFailed,
            toggleReplaceLast,
            deleteKey,
            space,
            enter,
            commit,
            abandon,
            modify,
            requestConversion,
        };

        Kind kind = Kind::commit;
        KanaModifier::Kind modifier = KanaModifier::Kind::voiced; // modifyTo
        QString text; // romaji, input, llmCandidate, toggleReplaceLast
        int index = 0; // select
        std::uint64_t generation = 0; // answers
        QList<ComposeCandidate> values; // candidates, emojiCandidates
        bool preserveSelection = false; // candidates
        bool extended = false; // llmCandidate

        static Event modifyTo(KanaModifier::Kind kind);
        static Event romaji(const QString& character);
        static Event input(const QString& text);
        static Event select(int index);
        static Event candidates(std::uint64_t generation, const QList<ComposeCandidate>& values,
            bool preserveSelection);
        static Event emojiCandidates(
            std::uint64_t generation, const QList<ComposeCandidate>& values);
        static Event llmCandidate(std::uint64_t generation, const QString& text, bool extended);
        static Event llmRequested(std::uint64_t generation);
        static Event llmFailed(std::uint64_t generation);
        static Event toggleReplaceLast(const QString& next);
        static Event of(Kind kind);

        bool operator==(const Event&) const = default;
    };

    struct Effect {
        enum class Kind {
            modifyPreviousTo, // apply `modifier` to the character before the cursor
            mark, // show `text` as the marked text
            insert, // insert `text` as final text
            request, // look up candidates for the reading `text`, answer with `generation`
            commit, // replace the marked text by `text`; `reading`, `learn`
            clearMarked,
            deleteBackward,
            modifyPrevious, // the modifier-key cycle on the character before the cursor
        };

        Kind kind = Kind::clearMarked;
        KanaModifier::Kind modifier = KanaModifier::Kind::voiced;
        QString text;
        QString reading;
        std::uint64_t generation = 0;
        bool learn = false;

        static Effect modifyPreviousTo(KanaModifier::Kind kind);
        static Effect mark(const QString& text);
        static Effect insert(const QString& text);
        static Effect request(const QString& reading, std::uint64_t generation);
        static Effect commit(const QString& text, const QString& reading, bool learn);
        static Effect of(Kind kind);

        bool operator==(const Effect&) const = default;
    };

    using Effects = std::vector<Effect>;

    const ComposeState& state() const { return m_state; }
    std::uint64_t generation() const { return m_generation; }
    // What the space key inserts while nothing is composed.
    QString idleSpace = QStringLiteral("\u3000");

    // Effects are to be applied in list order.
    Effects send(const Event& event);

    bool operator==(const ComposeReducer&) const = default;

private:
    Effects replace(const QString& text);
    Effects commit(const std::optional<ComposeCandidate>& candidate);
    std::optional<int> selectionIndex(const QList<ComposeCandidate>& candidates) const;
    // The selected candidate committed, then a new composition of `text`.
    Effects commitThenReplace(const QString& text);
    Effects modifyLast(const std::optional<QString>& replacement);
    Effects select(int index);
    Effects space();
    // A new candidate list with the selection found again in it; a selection that is not
    // found leaves the retained one, or becomes it when `retainLostSelection`.
    void adopt(const QList<ComposeCandidate>& list, bool retainLostSelection = false);
    Effects receiveCandidates(const QList<ComposeCandidate>& values, bool preserveSelection);
    Effects receiveEmoji(const QList<ComposeCandidate>& values);
    Effects receiveLLMRequested();
    Effects receiveLLMFailed();
    Effects receiveLLMCandidate(const QString& text, bool extended);

    ComposeState m_state;
    std::uint64_t m_generation = 0;
};

} // namespace vocapel
