#pragma once

#include "Providers/Gemini/GeminiGenerateContext.h"

#include <QByteArray>
#include <QString>

namespace vocapel {

// Turns one recording into text through a Gemini model. Calls block until the answer has
// arrived; run them on a worker thread. Several calls may be in flight at once.
//
// Failures are thrown: GeminiError for everything the service answered, UrlLoadingError
// (or another transport error) when no answer arrived.
class GeminiClientProtocol {
public:
    virtual ~GeminiClientProtocol() = default;

    // Sends `audio` (of type `mimeType`, e.g. "audio/m4a") with `prompt` to `model` and
    // returns the answer's text. Logs nothing.
    virtual QString generate(const QByteArray& audio, const QString& mimeType,
        const QString& prompt, const QString& model, const QString& apiKey)
        = 0;

    // The same, logging through the context. An implementation that does not log needs
    // only the overload above: this one then ignores the context (such a class adds
    // `using GeminiClientProtocol::generate;` so that both overloads stay visible).
    virtual QString generate(const QByteArray& audio, const QString& mimeType,
        const QString& prompt, const QString& model, const QString& apiKey,
        const GeminiGenerateContext& context)
    {
        (void)context;
        return generate(audio, mimeType, prompt, model, apiKey);
    }
};

} // namespace vocapel
