#include "Dictation/TranscriptionRequest.h"

#include "Dictation/PromptBuilder.h"
#include "Providers/Gemini/GeminiClientProtocol.h"
#include "Providers/OpenAI/OpenAIClientProtocol.h"
#include "Providers/OpenAI/OpenAIError.h"

namespace vocapel {

TranscriptChoice TranscriptionRequest::choose(
    const OpenAIGenerateResult& result, bool allowFallback)
{
    if (!result.formattingError)
        return {result.text, false};
    if (allowFallback)
        return {result.transcript, true};
    throw OpenAIError::invalidResponse(0, *result.formattingError);
}

TranscriptionOutcome TranscriptionRequest::send(
    GeminiClientProtocol& gemini, OpenAIClientProtocol& openAI) const
{
    try {
        TranscriptChoice answer;
        if (provider == ModelProvider::openai) {
            answer = choose(
                openAI.generate(audio, mimeType, prompt,
                    PromptBuilder::buildTranscribeHint(dictionary), model, apiKey, context),
                road.allowsFormattingFallback());
            if (answer.usedFallback && onFormattingFallback)
                onFormattingFallback();
        } else {
            answer.text = gemini.generate(audio, mimeType, prompt, model, apiKey, context);
        }
        if (road.appliesDictionaryHard())
            answer.text = PromptBuilder::applyDictionaryHard(answer.text, dictionary);
        return TranscriptionOutcome::answered(answer.text, answer.usedFallback);
    } catch (...) {
        return TranscriptionOutcome::failed(std::current_exception());
    }
}

} // namespace vocapel
