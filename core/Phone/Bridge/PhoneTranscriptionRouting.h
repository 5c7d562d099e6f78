#pragma once

#include "Dictation/RecordingMode.h"
#include "Dictation/TranscriptionRequest.h"
#include "Providers/ModelCatalog.h"
#include "Providers/OpenAI/OpenAIGenerateResult.h"

#include <QList>
#include <QString>
#include <exception>
#include <optional>

namespace vocapel {

// The two lines of the missing-key warning on the phone app's home screen.
struct PhoneAPIKeyWarning {
    QString line1;
    QString line2;

    bool operator==(const PhoneAPIKeyWarning&) const = default;
};

// The text to hand on after an OpenAI transcription, and whether it is the plain
// transcript standing in for a failed formatting step.
using PhoneTranscriptChoice = TranscriptChoice;

// How the phone app picks models, warns about missing keys and classifies failures.
// Pure; safe from any thread.
namespace PhoneTranscriptionRouting {

ModelUse use(const RecordingMode& mode);

// The dictation picker's rows after "default": the Gemini models that take the
// formatting prompt, then every OpenAI dictation model. Built once.
const QList<ModelPreset>& dictatePickerPresets();

// The picker row for a stored model id: a picker preset's id, or "default".
QString pickerSelection(const QString& model);

// The title of the "default" row. The Gemini flag is not consulted.
QString defaultTitle(bool hasOpenAIKey, bool hasGeminiKey);

// The provider whose key the stored model needs but lacks; none when nothing is missing.
std::optional<ModelProvider> missingProvider(
    const QString& model, ModelUse use, bool hasGeminiKey, bool hasOpenAIKey);

// The home screen's warning for dictation; none when the needed key exists.
std::optional<PhoneAPIKeyWarning> homeWarning(
    const QString& model, bool hasGeminiKey, bool hasOpenAIKey);

QString missingKeyMessage(ModelProvider provider);

// Only plain dictation may paste the transcript when formatting failed.
bool allowsFormattingFallback(const RecordingMode& mode);

// Throws OpenAIError::invalidResponse (status 0, the formatting error as body) when
// formatting failed and no fallback is allowed.
PhoneTranscriptChoice choose(const OpenAIGenerateResult& result, bool allowFallback);

// The short kind a failure is recorded under; none for errors that are neither a
// missing key nor an OpenAI error (a null pointer included).
std::optional<QString> errorKind(const std::exception_ptr& error);

// Maps the OpenAI busy and rate-limit kinds to the provider-neutral retry kinds.
std::optional<QString> retryKind(const std::optional<QString>& kind);

} // namespace PhoneTranscriptionRouting

} // namespace vocapel
