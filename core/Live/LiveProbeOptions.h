#pragma once

#include <QString>

namespace vocapel {

// The "--live-probe" command line: the audio file as given, the transcription mode
// ("SMART" or "VERBATIM") and whether the dictionary's vocabulary is sent.
struct LiveProbeOptions {
    QString path;
    QString mode;
    bool includesVocabulary = true;

    bool operator==(const LiveProbeOptions&) const = default;
};

} // namespace vocapel
