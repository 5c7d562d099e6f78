#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// One cell of the candidate area.
struct ComposeCandidate {
    enum class Source {
        conversion,
        prediction,
        raw,
        llm,
        llmPrediction,
        llmPending, // placeholder: an AI answer is awaited
        llmFailed, // placeholder: the AI answer failed
        emoji,
        katakana,
    };

    QString text;
    Source source = Source::conversion;
    // How many characters at the start of the composing text it covers; none: the whole
    // reading.
    std::optional<int> readingLength;

    static bool isPlaceholder(Source source)
    {
        return source == Source::llmPending || source == Source::llmFailed;
    }
    static bool isLLM(Source source)
    {
        return source == Source::llm || source == Source::llmPrediction || isPlaceholder(source);
    }
    bool isSelectable() const { return !isPlaceholder(source); }
    bool operator==(const ComposeCandidate&) const = default;
};

} // namespace vocapel
