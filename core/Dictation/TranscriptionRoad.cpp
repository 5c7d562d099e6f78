#include "Dictation/TranscriptionRoad.h"

#include "Dictation/RetranscriptionPolicy.h"

namespace vocapel {

TranscriptionRoad TranscriptionRoad::recording(RecordingMode mode)
{
    TranscriptionRoad road;
    road.kind = Kind::recording;
    road.recordingMode = mode;
    return road;
}

TranscriptionRoad TranscriptionRoad::retranscription(std::optional<QString> recordMode)
{
    TranscriptionRoad road;
    road.kind = Kind::retranscription;
    road.recordMode = std::move(recordMode);
    return road;
}

TranscriptionRoad TranscriptionRoad::file(FileTranscriptionMode mode)
{
    TranscriptionRoad road;
    road.kind = Kind::file;
    road.fileMode = mode;
    return road;
}

TranscriptionRoad TranscriptionRoad::commandLineFile()
{
    TranscriptionRoad road;
    road.kind = Kind::commandLineFile;
    return road;
}

TranscriptionRoad TranscriptionRoad::phone(RecordingMode mode)
{
    TranscriptionRoad road;
    road.kind = Kind::phone;
    road.recordingMode = mode;
    return road;
}

bool TranscriptionRoad::allowsFormattingFallback() const
{
    switch (kind) {
    case Kind::recording:
    case Kind::phone:
        return recordingMode.isDictate();
    case Kind::retranscription:
        return RetranscriptionPolicy::isDictationLike(recordMode);
    case Kind::file:
        return !fileMode.isCustom();
    case Kind::commandLineFile:
        return true;
    }
    return false;
}

bool TranscriptionRoad::appliesDictionaryHard() const
{
    switch (kind) {
    case Kind::recording:
    case Kind::phone:
        return !recordingMode.isEdit();
    case Kind::retranscription:
    case Kind::file:
    case Kind::commandLineFile:
        return true;
    }
    return true;
}

} // namespace vocapel
