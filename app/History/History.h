#pragma once

#include "State/Published.h"

#include "History/DictionaryEntry.h"
#include "History/HistoryRecord.h"
#include "History/UsageSummary.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class Clock;
class AlertPresenting;
class BackgroundJobs;
class DataStore;
class Pasting;

// The published history, today's usage and the personal dictionary as the store holds them;
// the dictionary's edits, learning from a corrected history text, and copying one. The
// published history follows the program's own history writes instead of reading the file
// again on the main thread, where a long history would stall a paste that is still pending.
// Main thread only.
class History final : public QObject {
    Q_OBJECT

public:
    // `clock`: the calendar of the usage. Reloads on the pool run on `jobs`
    // with the object as their context: an outcome that comes back after the object is gone
    // is dropped.
    History(std::shared_ptr<DataStore> store, std::shared_ptr<Pasting> paster,
        std::shared_ptr<AlertPresenting> alerts, std::shared_ptr<Clock> clock, BackgroundJobs& jobs,
        QObject* parent = nullptr);

    // ---- Reading the store ----
    // Reloads the newest 300 history records, the dictionary and today's usage.
    void refreshAll();
    // Reads the newest 300 history records and which of their recordings exist, and
    // publishes them; every reload on the main thread goes through here. A reload still
    // running on the pool read the file before this: its outcome is dropped.
    void refreshHistory();
    // Publishes today's usage, or the dictionary, as the store has it now.
    void refreshUsage();
    void refreshDictionary();
    // Publishes today's usage as a history write has just read it back.
    void publishUsage(const UsageSummary& usage);

    // ---- The program's own history writes ----
    // Each append is bracketed by beginHistoryWrite and finishHistoryWrite; a rewrite in
    // place reports itself with publishReplacedHistory.
    void beginHistoryWrite();
    // `written`: the record is in the file; `stored`: the record as the history reads it
    // back, which goes on top of the published history.
    void finishHistoryWrite(bool written, const std::optional<HistoryRecord>& stored);
    // `stored`: the record that replaced those with its time stamp; none when none matched.
    void publishReplacedHistory(const std::optional<HistoryRecord>& stored);

    // ---- Records ----
    // Whether the recording `record` names existed when the history was last read or
    // written.
    bool keepsRecording(const HistoryRecord& record) const
    {
        return record.audio && m_historyRecordings.contains(*record.audio);
    }
    // The published record with the time stamp `ts`; none once it has left the history.
    std::optional<HistoryRecord> historyRecord(const QString& ts) const;
    // The file of the record's recording while it exists.
    std::optional<QUrl> existingRecordingURL(const HistoryRecord& record) const;
    // Puts the text of a successful record on the clipboard.
    void copyHistory(const HistoryRecord& record);

    // ---- Dictionary and learning ----
    // Stores the entry for `surface` (trimmed), replacing one with the same surface;
    // `wrongs` holds misrecognised forms separated by "|". False when nothing was stored.
    bool upsertDictionary(const QString& surface, const QString& reading, const QString& wrongs);
    void deleteDictionary(const QString& surface);
    // Learns dictionary entries and a formatting example from the user's correction of a
    // record's text, and stores the corrected text in the record. Its questions are answered
    // later; the learning goes on in the answer's handler.
    void learnFromCorrection(const std::optional<HistoryRecord>& record, const QString& corrected);
    // Asks the dictionary page to focus its input (dictionaryFocusRequest counts up).
    void requestDictionaryFocus();

    // ---- Published ----
    // The newest history records, newest first, with the recording files among those they
    // name that existed when the history was read or written. Both change as one
    // (historyChanged): the history page shows what is kept from them without asking the
    // file system.
    const QList<HistoryRecord>& history() const { return m_history; }
    const QSet<QString>& historyRecordings() const { return m_historyRecordings; }
    Q_SIGNAL void historyChanged();

    VOCAPEL_PUBLISHED(UsageSummary, usage, setUsage);
    VOCAPEL_PUBLISHED(QList<DictionaryEntry>, dictionary, setDictionary);
    // The record the history page should select once it has it; the page clears it then.
    VOCAPEL_PUBLISHED_SETTABLE(
        std::optional<QString>, pendingHistorySelectionID, setPendingHistorySelectionID);
    VOCAPEL_PUBLISHED(int, dictionaryFocusRequest, setDictionaryFocusRequest){0};

public:
signals:
    // A message for the user; the state shows it.
    void infoNoticeRequested(const QString& text);
    void errorNoticeRequested(const QString& text);

private:
    void setHistory(const QList<HistoryRecord>& records, const QSet<QString>& recordings);

    // A reload on the pool is due: writes overlapped (their records may have reached the
    // file in another order than their outcomes came back), or a change could not be
    // applied to the published history. It starts once no write is running.
    void requestHistoryReload();
    // Drops the outcome of a reload on the pool that began before the latest write.
    void supersedeHistoryReload();
    // The history as a reload publishes it.
    struct StoredHistory {
        QList<HistoryRecord> records;
        QSet<QString> recordings;
    };
    // Reads it from `store`; on the pool or the main thread.
    static StoredHistory readStoredHistory(DataStore& store);
    // The published recordings that `records` still name, with `added` (a recording just
    // written or read) when given.
    QSet<QString> recordingsOf(
        const QList<HistoryRecord>& records, const std::optional<QString>& added = {}) const;

    // The steps of learnFromCorrection after its dictionary question: the example question,
    // then storing the correction.
    void learnExampleFromCorrection(
        const HistoryRecord& record, const QString& correction, const QStringList& learned);
    void storeCorrection(
        const HistoryRecord& record, const QString& correction, const QStringList& learned);

    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<Pasting> m_paster;
    std::shared_ptr<AlertPresenting> m_alerts;
    std::shared_ptr<Clock> m_clock;
    BackgroundJobs& m_jobs;

    QList<HistoryRecord> m_history;
    QSet<QString> m_historyRecordings;
    int m_historyWrites = 0;
    bool m_historyReloadDue = false;
    std::optional<quint64> m_historyReloadToken;
    quint64 m_lastHistoryReloadToken = 0;
};

} // namespace vocapel
