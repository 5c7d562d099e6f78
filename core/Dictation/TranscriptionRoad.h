#pragma once

#include "Dictation/FileTranscriptionMode.h"
#include "Dictation/RecordingMode.h"

#include <QString>
#include <optional>

namespace vocapel {

// The way a recording or an audio file reaches the AI service. It decides what a failed
// OpenAI formatting step leads to and whether the dictionary's forced replacements apply
// to the answer.
struct TranscriptionRoad {
    enum class Kind {
        // A desktop recording: dictation (also the batch fallback of a live session),
        // voice edit or custom slot.
        recording,
        // A kept recording sent again; its history record's mode stands for the recording's.
        retranscription,
        // A file on the file transcription page.
        file,
        // The command line's file mode.
        commandLineFile,
        // A recording of the phone app.
        phone,
    };

    Kind kind = Kind::recording;
    // For `recording` and `phone`.
    RecordingMode recordingMode;
    // For `retranscription`: the record's stored mode.
    std::optional<QString> recordMode;
    // For `file`.
    FileTranscriptionMode fileMode;

    static TranscriptionRoad recording(RecordingMode mode);
    static TranscriptionRoad retranscription(std::optional<QString> recordMode);
    static TranscriptionRoad file(FileTranscriptionMode mode);
    static TranscriptionRoad commandLineFile();
    static TranscriptionRoad phone(RecordingMode mode);

    // Whether the plain transcript may stand in for a failed OpenAI formatting step. Only
    // what the user asked to have written down may: a dictation, a dictation-like history
    // record, a file in the standard mode and the command line's file. An edit or a custom
    // prompt asked for more than the words, so there the failed step is a failure.
    bool allowsFormattingFallback() const;
    // Whether the dictionary's forced replacements apply to the answer: to every answer but
    // a voice edit's, which rewrites a selected text rather than writing down the speech.
    bool appliesDictionaryHard() const;
};

} // namespace vocapel
