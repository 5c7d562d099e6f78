#pragma once

#include "Providers/Gemini/GeminiGenerateContext.h"
#include "Providers/OpenAI/OpenAIGenerateResult.h"

#include <QByteArray>
#include <QString>

namespace vocapel {

// Turns one recording into text through OpenAI: a transcription and, for a model that
// formats, a chat request over the transcript. Calls block until done; run them on a
// worker thread. Several calls may be in flight at once.
class OpenAIClientProtocol {
public:
    virtual ~OpenAIClientProtocol() = default;

    // `audio` of type `mimeType` is transcribed with `transcribeHint` (dictionary words, may
    // be empty); unless `model` is transcription-only, the transcript is then formatted by
    // `model` with `prompt` as the instruction. A failed transcription throws (OpenAIError,
    // or a transport error such as UrlLoadingError); a failed formatting does not: the
    // result then carries the transcript and the reason.
    virtual OpenAIGenerateResult generate(const QByteArray& audio, const QString& mimeType,
        const QString& prompt, const QString& transcribeHint, const QString& model,
        const QString& apiKey, const GeminiGenerateContext& context)
        = 0;
};

} // namespace vocapel
