#pragma once

#include <QString>

namespace vocapel::DictateModelNotePolicy {

// The notes under the dictation model picker.
const QString& transcribeOnly();
const QString& standard();
const QString& live();

// The note for a stored dictation model id.
QString note(const QString& modelID);
// The dictation style raw value really applied: transcription-only models always write
// verbatim; otherwise the configured text comes back unchanged (not normalised).
QString effectiveStyle(const QString& modelID, const QString& configuredStyle);

} // namespace vocapel::DictateModelNotePolicy
