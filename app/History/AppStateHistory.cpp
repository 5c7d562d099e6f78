// The published history kept in step with the program's own history writes.

#include "State/AppState.h"

#include "Storage/DataStore.h"

namespace vocapel {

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
        // the newest historyLimit: the same on the newest-first list.
        QList<HistoryRecord> history = m_history;
        history.prepend(*stored);
        if (history.size() > DataStore::historyLimit)
            history.resize(DataStore::historyLimit);
        setHistory(history);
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
        if (found)
            setHistory(history);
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
        this, [store = m_store] { return store->loadHistory(DataStore::historyLimit); },
        [this, token](JobOutcome<QList<HistoryRecord>> outcome) {
            if (m_historyReloadToken != token)
                return;
            m_historyReloadToken.reset();
            if (outcome.succeeded())
                setHistory(outcome.value());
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
