#pragma once

#include "History/DictionaryEntry.h"
#include "Settings/DictateStyle.h"

#include <QList>
#include <QString>

namespace vocapel::PromptBuilder {

// The formal dictation instruction; also what an empty custom-slot instruction means.
const QString& defaultInstruction();
// The light-formatting dictation instruction.
const QString& lightInstruction();
// The verbatim dictation instruction.
const QString& verbatimInstruction();
// The opening of the voice-edit prompt; it asks for "NO_EDIT" when there is nothing to do.
const QString& editInstruction();
// The comment lines that begin the dictionary and examples files (each line ends "\n").
const QString& dictionaryHeader();
const QString& examplesHeader();

// The dictation dictionary section: empty without entries, else its heading and one
// line per entry naming the entry's mis-hearings. Shared with the file transcription.
QString dictionarySection(const QList<DictionaryEntry>& dictionary);

// The formal dictation prompt: instruction, learned examples (when any), dictionary.
QString buildPrompt(const QList<DictionaryEntry>& dictionary, const QString& examples);
// Light and verbatim prompts never carry the examples.
QString buildDictatePrompt(
    DictateStyle style, const QList<DictionaryEntry>& dictionary, const QString& examples);
// The slot's instruction as given (not trimmed), the formal one when it is empty.
QString buildCustomPrompt(const QString& instruction, const QList<DictionaryEntry>& dictionary);
QString buildEditPrompt(const QString& targetText, const QList<DictionaryEntry>& dictionary);

// Whether a voice-edit answer is the no-edit marker ("NO_EDIT", "no edit", ...).
bool isNoEdit(const QString& answer);
// Replaces every listed mis-hearing by its surface, entry by entry in list order, each
// acting on the text as the earlier ones left it.
QString applyDictionaryHard(const QString& text, const QList<DictionaryEntry>& dictionary);
// The "、"-joined surfaces of the first 100 entries, at most 1,000 characters.
QString buildTranscribeHint(const QList<DictionaryEntry>& dictionary);

// The custom-slot editor shows the formal instruction for an empty slot and stores
// nothing until the user changes it.
QString editableCustomInstruction(const QString& stored);
QString storedCustomInstruction(const QString& edited);

} // namespace vocapel::PromptBuilder
