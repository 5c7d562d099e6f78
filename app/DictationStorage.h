#pragma once

#include "Models/HistoryRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <exception>
#include <optional>

namespace vocapel {

class AppLogger;
class DataStore;

// The file writes that end a dictation, shared by the batch and the live path. They may
// run on a pool thread: the store serialises its own calls.
namespace DictationStorage {

struct Outcome {
    // The history or the usage write failed.
    std::exception_ptr error;
    bool historyWritten = false;
};

// A transcribed recording: the kept recording when `keepRecording` (a failure only logged
// as "recording retention FAILED (<logName>): …"), then the history record, then the usage.
// A recording whose record could not be written is deleted again.
Outcome storeSuccess(DataStore& store, AppLogger& logger, const QString& logName,
    const QByteArray& wav, const std::optional<QByteArray>& m4a, bool keepRecording,
    HistoryRecord record, double usageSeconds, const QDateTime& date);

// A failed recording kept for another try: the recording, then its failed record. Returns
// the record's id; throws when either write failed (the recording is then gone again).
QString storeFailed(DataStore& store, const QByteArray& wav, const std::optional<QByteArray>& m4a,
    HistoryRecord record);

} // namespace DictationStorage

} // namespace vocapel
