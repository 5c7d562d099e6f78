#include "DictationStorage.h"

#include "Foundation/ErrorDescription.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

namespace vocapel::DictationStorage {

namespace {

// Adds the record; on failure deletes its recording and throws the history's error.
std::optional<HistoryRecord> addHistoryOrDeleteRecording(
    DataStore& store, const HistoryRecord& record)
{
    try {
        return store.addHistory(record);
    } catch (...) {
        if (record.audio) {
            try {
                store.deleteRecording(*record.audio);
            } catch (...) {
                // The history's error is the one to tell; a stray file is only clutter.
            }
        }
        throw;
    }
}

} // namespace

Outcome storeSuccess(DataStore& store, AppLogger& logger, const QString& logName,
    const QByteArray& wav, const std::optional<QByteArray>& m4a, bool keepRecording,
    HistoryRecord record, double usageSeconds, const QDateTime& date, ModelProvider provider)
{
    Outcome outcome;
    if (keepRecording) {
        try {
            record.audio = store.saveRecording(wav, record.ts, m4a);
        } catch (const std::exception& error) {
            logger.log(QStringLiteral("recording retention FAILED (") + logName
                + QStringLiteral("): ") + ErrorDescription::of(error));
        }
    }
    try {
        outcome.stored = addHistoryOrDeleteRecording(store, record);
    } catch (...) {
        outcome.error = std::current_exception();
        return outcome;
    }
    outcome.historyWritten = true;
    try {
        store.addUsage(usageSeconds, date, provider);
    } catch (...) {
        outcome.error = std::current_exception();
        return outcome;
    }
    outcome.usage = store.usageSummary(date);
    return outcome;
}

Kept storeFailed(DataStore& store, const QByteArray& wav, const std::optional<QByteArray>& m4a,
    HistoryRecord record)
{
    record.audio = store.saveRecording(wav, record.ts, m4a);
    return Kept{record.ts, addHistoryOrDeleteRecording(store, record)};
}

} // namespace vocapel::DictationStorage
