#pragma once

#include "Dictation/TranscriptionOutcome.h"
#include "Dictation/TranscriptionRoad.h"
#include "History/DictionaryEntry.h"
#include "Providers/Gemini/GeminiGenerateContext.h"
#include "Providers/ModelCatalog.h"
#include "Providers/OpenAI/OpenAIGenerateResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace vocapel {

class GeminiClientProtocol;
class OpenAIClientProtocol;

// The text an OpenAI answer hands on, and whether the plain transcript stood in for a
// failed formatting step.
struct TranscriptChoice {
    QString text;
    bool usedFallback = false;

    bool operator==(const TranscriptChoice&) const = default;
};

// One request that turns an upload into text, on any road: the provider's client is
// called with the prompt, and the answer becomes one outcome.
struct TranscriptionRequest {
    TranscriptionRoad road;
    QString model;
    ModelProvider provider = ModelProvider::gemini;
    // The upload.
    QByteArray audio;
    QString mimeType;
    QString prompt;
    // The personal dictionary: OpenAI's transcription hint is made from it, and its forced
    // replacements apply to the answer where the road applies them.
    QList<DictionaryEntry> dictionary;
    QString apiKey;
    GeminiGenerateContext context;
    // Called on the requesting thread, before `send` returns, when the plain transcript
    // stands in for a failed formatting step: each road tells of it in its own words.
    std::function<void()> onFormattingFallback;

    // Blocks until the provider has answered; run it on a worker thread. Never throws:
    // every error becomes a failure. Emptiness is judged after the replacements, so an
    // answer they empty is an empty answer.
    TranscriptionOutcome send(GeminiClientProtocol& gemini, OpenAIClientProtocol& openAI) const;

    // The text of `result`: the formatted text; the transcript when formatting failed and
    // `allowFallback`; otherwise the failed formatting step throws
    // OpenAIError::invalidResponse with status 0 and the formatting error as the body.
    static TranscriptChoice choose(const OpenAIGenerateResult& result, bool allowFallback);
};

} // namespace vocapel
