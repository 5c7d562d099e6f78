// The published history and usage: read again by one reload each, and kept in step with
// the program's own history writes in between.

#include "State/AppState.h"

#include "Storage/DataStore.h"

namespace vocapel {

AppState::StoredHistory AppState::readStoredHistory(DataStore& store)
{
    StoredHistory stored;
    stored.records = store.loadHistory(DataStore::historyLimit);
    for (const HistoryRecord& record : stored.records) {
        if (record.audio && store.recordingExists(*record.audio))
            stored.recordings.insert(*record.audio);
    }
    return stored;
}

void AppState::setHistory(const QList<HistoryRecord>& records, const QSet<QString>& recordings)
{
    if (m_history == records && m_historyRecordings == recordings)
        return;
    m_history = records;
    m_historyRecordings = recordings;
    emit historyChanged();
}

QSet<QString> AppState::recordingsOf(
    const QList<HistoryRecord>& records, const std::optional<QString>& added) const
{
    QSet<QString> recordings;
    for (const HistoryRecord& record : records) {
        if (record.audio && (m_historyRecordings.contains(*record.audio) || record.audio == added))
            recordings.insert(*record.audio);
    }
    return recordings;
}

void AppState::refreshHistory()
{
    // Read now, so newer than whatever a reload on the pool may still bring back. A write
    // still running may or may not be in this read: the history is read again after it.
    m_historyReloadToken.reset();
    m_historyReloadDue = m_historyWrites > 0;
    const StoredHistory stored = readStoredHistory(*m_store);
    setHistory(stored.records, stored.recordings);
}

void AppState::refreshUsage()
{
    setUsage(m_store->usageSummary(m_currentDate()));
}

std::optional<QUrl> AppState::existingRecordingURL(const HistoryRecord& record) const
{
    if (!record.audio || !m_store->recordingExists(*record.audio))
        return std::nullopt;
    return m_store->recordingURL(*record.audio);
}

void AppState::beginHistoryWrite()
{
    supersedeHistoryReload();
    if (m_historyWrites > 0)
        m_historyReloadDue = true;
    ++m_historyWrites;
}

void AppState::finishHistoryWrite(bool written, const std::optional<HistoryRecord>& stored)
{
    --m_historyWrites;
    if (written && stored) {
        // The record went to the end of the file, and the trim dropped records only beyond
        // the newest historyLimit: the same on the newest-first list. Its recording, when
        // it names one, was written just before it.
        QList<HistoryRecord> history = m_history;
        history.prepend(*stored);
        if (history.size() > DataStore::historyLimit)
            history.resize(DataStore::historyLimit);
        setHistory(history, recordingsOf(history, stored->audio));
    } else if (written) {
        m_historyReloadDue = true;
    }
    requestHistoryReload();
}

void AppState::publishReplacedHistory(const std::optional<HistoryRecord>& stored)
{
    supersedeHistoryReload();
    if (stored) {
        QList<HistoryRecord> history = m_history;
        bool found = false;
        for (HistoryRecord& record : history) {
            if (record.ts == stored->ts) {
                record = *stored;
                found = true;
            }
        }
        // A recording the new record still names is the one its retranscription just read.
        if (found)
            setHistory(history, recordingsOf(history, stored->audio));
        else
            m_historyReloadDue = true;
    }
    requestHistoryReload();
}

void AppState::requestHistoryReload()
{
    if (!m_historyReloadDue || m_historyWrites > 0)
        return;
    m_historyReloadDue = false;
    const quint64 token = ++m_lastHistoryReloadToken;
    m_historyReloadToken = token;
    m_jobs.run(
        this, [store = m_store] { return readStoredHistory(*store); },
        [this, token](JobOutcome<StoredHistory> outcome) {
            if (m_historyReloadToken != token)
                return;
            m_historyReloadToken.reset();
            if (outcome.succeeded())
                setHistory(outcome.value().records, outcome.value().recordings);
        });
}

void AppState::supersedeHistoryReload()
{
    // The reload may have read the file before the write: its outcome is stale, and
    // whatever asked for it still needs one.
    if (!m_historyReloadToken)
        return;
    m_historyReloadToken.reset();
    m_historyReloadDue = true;
}

} // namespace vocapel
