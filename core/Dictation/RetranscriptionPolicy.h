#pragma once

#include "Dictation/RecordingMode.h"
#include "History/DictionaryEntry.h"
#include "Settings/AppConfig.h"

#include <QList>
#include <QString>
#include <optional>

// How a kept recording of a history record is transcribed again: its record's `mode`
// decides the prompt, the processing mode shown meanwhile and whether a failed OpenAI
// formatting step may fall back to the raw transcript. A mode that is absent or empty
// counts as none.
namespace vocapel::RetranscriptionPolicy {

// None, "light", "verbatim" or "live": a plain dictation.
bool isDictationLike(const std::optional<QString>& mode);

// "edit" or a custom slot: a record whose text needs a model that follows a prompt.
bool needsPromptModel(const std::optional<QString>& mode);

// The mode the processing phase shows: the custom slot, edit, or dictation.
RecordingMode processingMode(const std::optional<QString>& mode);

// The instruction prompt: the light or verbatim dictation prompt for "light", and for
// "verbatim" or "live"; the slot's custom prompt for a custom slot; the formal prompt for
// any other mode (an edit included: no selected text is sent again); the configured
// dictation style when there is no mode. `examples` go with the dictation prompts only.
QString prompt(const std::optional<QString>& mode, const AppConfig& config,
    const QList<DictionaryEntry>& dictionary, const QString& examples);

} // namespace vocapel::RetranscriptionPolicy
