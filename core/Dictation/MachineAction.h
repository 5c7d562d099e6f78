#pragma once

#include "Dictation/RecordingMode.h"

namespace vocapel {

// What the owner of the recording state machine must do after an event.
struct MachineAction {
    enum class Kind {
        start, // start the recorder for `mode`
        process, // the recording was accepted; hand it to the worker for `mode`
        none, // nothing
        captureSelection, // capture the selected text, then start an edit recording
        stop, // stop the recorder and process what it returns
        discard, // the recording was too short and is dropped
        cancelRecording, // a running recording was canceled
        cancelProcessing, // a running transcription was canceled
    };

    Kind kind = Kind::none;
    RecordingMode mode; // only meaningful for `start` and `process`

    static MachineAction start(RecordingMode mode) { return {Kind::start, mode}; }
    static MachineAction process(RecordingMode mode) { return {Kind::process, mode}; }
    static MachineAction none() { return {Kind::none, {}}; }
    static MachineAction captureSelection() { return {Kind::captureSelection, {}}; }
    static MachineAction stop() { return {Kind::stop, {}}; }
    static MachineAction discard() { return {Kind::discard, {}}; }
    static MachineAction cancelRecording() { return {Kind::cancelRecording, {}}; }
    static MachineAction cancelProcessing() { return {Kind::cancelProcessing, {}}; }

    bool operator==(const MachineAction& other) const
    {
        if (kind != other.kind)
            return false;
        return (kind != Kind::start && kind != Kind::process) || mode == other.mode;
    }
};

} // namespace vocapel
