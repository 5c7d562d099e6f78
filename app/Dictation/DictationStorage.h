#pragma once

#include "History/HistoryRecord.h"
#include "History/UsageSummary.h"
#include "Providers/ModelCatalog.h"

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
    // The written record as the history reads it back (none when it cannot be read back).
    std::optional<HistoryRecord> stored;
    // The usage after the write, read here so that the main thread need not.
    std::optional<UsageSummary> usage;
};

// A transcribed recording: the kept recording when `keepRecording` (a failure only logged
// as "recording retention FAILED (<logName>): …"), then the history record, then the usage
// as one request to `provider`. A recording whose record could not be written is deleted
// again.
Outcome storeSuccess(DataStore& store, AppLogger& logger, const QString& logName,
    const QByteArray& wav, const std::optional<QByteArray>& m4a, bool keepRecording,
    HistoryRecord record, double usageSeconds, const QDateTime& date, ModelProvider provider);

struct Kept {
    // The record's id.
    QString id;
    // The written record as the history reads it back.
    std::optional<HistoryRecord> stored;
};

// A failed recording kept for another try: the recording, then its failed record. Throws
// when either write failed (the recording is then gone again).
Kept storeFailed(DataStore& store, const QByteArray& wav, const std::optional<QByteArray>& m4a,
    HistoryRecord record);

} // namespace DictationStorage

} // namespace vocapel
