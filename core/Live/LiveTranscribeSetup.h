#pragma once

#include "History/DictionaryEntry.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace vocapel::LiveTranscribeSetup {

// The most vocabulary texts a setup message carries.
constexpr qsizetype maxVocabulary = 1000;

// The custom vocabulary: the entries' trimmed surfaces in dictionary order, blank ones and
// repeats left out, at most 1,000. Readings and misrecognitions are not sent.
QStringList vocabulary(const QList<DictionaryEntry>& entries);

// The setup message opening a live session: the fixed live model, text replies,
// Japanese input transcription in `mode` ("SMART" or "VERBATIM") and, when not empty,
// the first 1,000 vocabulary texts.
QByteArray json(const QStringList& vocabulary, const QString& mode);

} // namespace vocapel::LiveTranscribeSetup
