// The published history and usage: read again by one reload each, and kept in step with
// the program's own history writes in between. The personal dictionary's edits, learning
// from a corrected history text, and copying a history text.

#include "History.h"

#include "Foundation/Clock.h"

#include "Dictation/Pasting.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/TextSupport.h"
#include "History/DictionaryFieldRules.h"
#include "History/DiffLearner.h"
#include "State/AlertPresenting.h"
#include "State/BackgroundJobs.h"
#include "Storage/DataStore.h"

namespace vocapel {

namespace {

QString pairLine(const LearnedPair& pair)
{
    return QStringLiteral("　「") + pair.original + QStringLiteral("」→「") + pair.corrected
        + QStringLiteral("」");
}

// The pairs the dictionary file can hold as a surface (the correction) with a
// misrecognised form (the original); the others would read back as something else.
QList<LearnedPair> storablePairs(const QList<LearnedPair>& pairs)
{
    QList<LearnedPair> kept;
    for (const LearnedPair& pair : pairs) {
        if (!DictionaryFieldRules::problem(pair.corrected, QString(), {pair.original}))
            kept.append(pair);
    }
    return kept;
}

QList<DictionaryEntry> learnedInto(QList<DictionaryEntry> entries, const QList<LearnedPair>& pairs)
{
    for (const LearnedPair& pair : pairs) {
        auto entry = std::find_if(entries.begin(), entries.end(),
            [&](const DictionaryEntry& e) { return e.surface == pair.corrected; });
        if (entry == entries.end())
            entries.append(
                DictionaryEntry{DictionaryEntry::newID(), pair.corrected, {}, {pair.original}});
        else if (!entry->wrongs.contains(pair.original))
            entry->wrongs.append(pair.original);
    }
    return entries;
}

} // namespace

History::History(std::shared_ptr<DataStore> store, std::shared_ptr<Pasting> paster,
    std::shared_ptr<AlertPresenting> alerts, std::shared_ptr<Clock> clock, BackgroundJobs& jobs,
    QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_paster(std::move(paster))
    , m_alerts(std::move(alerts))
    , m_clock(std::move(clock))
    , m_jobs(jobs)
{
}

// ---- Reading the store ----

void History::refreshAll()
{
    refreshHistory();
    refreshDictionary();
    refreshUsage();
}

History::StoredHistory History::readStoredHistory(DataStore& store)
{
    StoredHistory stored;
    stored.records = store.loadHistory(DataStore::historyLimit);
    for (const HistoryRecord& record : stored.records) {
        if (record.audio && store.recordingExists(*record.audio))
            stored.recordings.insert(*record.audio);
    }
    return stored;
}

void History::setHistory(const QList<HistoryRecord>& records, const QSet<QString>& recordings)
{
    if (m_history == records && m_historyRecordings == recordings)
        return;
    m_history = records;
    m_historyRecordings = recordings;
    emit historyChanged();
}

QSet<QString> History::recordingsOf(
    const QList<HistoryRecord>& records, const std::optional<QString>& added) const
{
    QSet<QString> recordings;
    for (const HistoryRecord& record : records) {
        if (record.audio && (m_historyRecordings.contains(*record.audio) || record.audio == added))
            recordings.insert(*record.audio);
    }
    return recordings;
}

void History::refreshHistory()
{
    // Read now, so newer than whatever a reload on the pool may still bring back. A write
    // still running may or may not be in this read: the history is read again after it.
    m_historyReloadToken.reset();
    m_historyReloadDue = m_historyWrites > 0;
    const StoredHistory stored = readStoredHistory(*m_store);
    setHistory(stored.records, stored.recordings);
}

void History::refreshUsage()
{
    setUsage(m_store->usageSummary(m_clock->currentDate()));
}

void History::refreshDictionary()
{
    setDictionary(m_store->loadDictionary());
}

void History::publishUsage(const UsageSummary& usage)
{
    setUsage(usage);
}

// ---- The program's own history writes ----

void History::beginHistoryWrite()
{
    supersedeHistoryReload();
    if (m_historyWrites > 0)
        m_historyReloadDue = true;
    ++m_historyWrites;
}

void History::finishHistoryWrite(bool written, const std::optional<HistoryRecord>& stored)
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

std::optional<HistoryRecord> History::historyRecord(const QString& ts) const
{
    for (const HistoryRecord& record : m_history) {
        if (record.ts == ts)
            return record;
    }
    return std::nullopt;
}

void History::publishReplacedHistory(const std::optional<HistoryRecord>& stored)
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

void History::requestHistoryReload()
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

void History::supersedeHistoryReload()
{
    // The reload may have read the file before the write: its outcome is stale, and
    // whatever asked for it still needs one.
    if (!m_historyReloadToken)
        return;
    m_historyReloadToken.reset();
    m_historyReloadDue = true;
}

// ---- Records ----

std::optional<QUrl> History::existingRecordingURL(const HistoryRecord& record) const
{
    if (!record.audio || !m_store->recordingExists(*record.audio))
        return std::nullopt;
    return m_store->recordingURL(*record.audio);
}

void History::copyHistory(const HistoryRecord& record)
{
    if (record.isFailed())
        return;
    m_paster->copy(record.text);
}

// ---- Dictionary and learning ----

bool History::upsertDictionary(
    const QString& surface, const QString& reading, const QString& wrongs)
{
    const QString trimmedSurface = TextSupport::trimmed(surface);
    if (trimmedSurface.isEmpty())
        return false;
    QStringList pieces;
    for (const QString& piece : wrongs.split(QLatin1Char('|'))) {
        const QString trimmedPiece = TextSupport::trimmed(piece);
        if (!trimmedPiece.isEmpty())
            pieces.append(trimmedPiece);
    }
    const QString trimmedReading = TextSupport::trimmed(reading);
    if (const auto problem
        = DictionaryFieldRules::problem(trimmedSurface, trimmedReading, pieces)) {
        emit errorNoticeRequested(*problem);
        return false;
    }

    try {
        m_store->updateDictionary([&](QList<DictionaryEntry> entries) {
            entries.removeIf([&](const DictionaryEntry& e) { return e.surface == trimmedSurface; });
            entries.append(
                DictionaryEntry{DictionaryEntry::newID(), trimmedSurface, trimmedReading, pieces});
            return std::optional(entries);
        });
    } catch (const std::exception& error) {
        emit errorNoticeRequested(ErrorDescription::of(error));
        return false;
    }
    refreshDictionary();
    return true;
}

void History::deleteDictionary(const QString& surface)
{
    try {
        // Written even when nothing matched, so the file always holds what the page shows.
        m_store->updateDictionary([&](QList<DictionaryEntry> entries) {
            entries.removeIf([&](const DictionaryEntry& e) { return e.surface == surface; });
            return std::optional(entries);
        });
    } catch (const std::exception& error) {
        emit errorNoticeRequested(ErrorDescription::of(error));
        return;
    }
    refreshDictionary();
}

void History::requestDictionaryFocus()
{
    setDictionaryFocusRequest(m_dictionaryFocusRequest + 1);
}

void History::learnFromCorrection(
    const std::optional<HistoryRecord>& record, const QString& corrected)
{
    if (!record) {
        emit infoNoticeRequested(QStringLiteral("先に履歴から1件選んでください"));
        return;
    }
    if (record->isFailed())
        return;
    const QString correction = TextSupport::trimmed(corrected);
    if (correction.isEmpty() || correction == record->text) {
        emit infoNoticeRequested(QStringLiteral(
            "修正が見つかりませんでした。\n下のボックスで文章を直してから押してください"));
        return;
    }

    // Each question is answered later; the learning goes on in the answer's handler, with
    // the record and the correction as they were when the user asked.
    const QList<LearnedPair> pairs
        = storablePairs(DiffLearner::extractPairs(record->text, correction));
    if (pairs.isEmpty()) {
        learnExampleFromCorrection(*record, correction, {});
        return;
    }
    QStringList lines;
    for (const LearnedPair& pair : pairs)
        lines.append(pairLine(pair));
    const QString question = QStringLiteral("この単語の直しを辞書に登録しますか？\n\n")
        + lines.join(QLatin1Char('\n'))
        + QStringLiteral("\n\n（誤認識例として登録され、次の入力から強制修正されます）");
    m_alerts->askYesNo(question, this, [this, record = *record, correction, pairs](bool yes) {
        QStringList learned;
        if (yes) {
            try {
                m_store->updateDictionary([&](const QList<DictionaryEntry>& entries) {
                    return std::optional(learnedInto(entries, pairs));
                });
            } catch (const std::exception& error) {
                emit errorNoticeRequested(ErrorDescription::of(error));
                return;
            }
            learned.append(QStringLiteral("辞書 %1件").arg(pairs.size()));
        }
        learnExampleFromCorrection(record, correction, learned);
    });
}

void History::learnExampleFromCorrection(
    const HistoryRecord& record, const QString& correction, const QStringList& learned)
{
    if (!record.allowsExampleLearning() || !DiffLearner::isBigChange(record.text, correction)) {
        storeCorrection(record, correction, learned);
        return;
    }
    m_alerts->askYesNo(QStringLiteral("書き方の直しが大きいので、整形の見本にも追加しますか？\n（"
                                      "次の入力から、似た話し方をこの形に整えるようになります）"),
        this, [this, record, correction, learned](bool yes) {
            QStringList all = learned;
            if (yes) {
                try {
                    m_store->appendExample(record.text, correction);
                } catch (const std::exception& error) {
                    emit errorNoticeRequested(ErrorDescription::of(error));
                    return;
                }
                all.append(QStringLiteral("整形見本"));
            }
            storeCorrection(record, correction, all);
        });
}

void History::storeCorrection(
    const HistoryRecord& record, const QString& correction, const QStringList& learned)
{
    try {
        m_store->updateHistory(record.ts, correction);
    } catch (const std::exception& error) {
        emit errorNoticeRequested(ErrorDescription::of(error));
        return;
    }
    refreshHistory();
    refreshDictionary();
    emit infoNoticeRequested(learned.isEmpty() ? QStringLiteral("修正を保存しました")
                                               : QStringLiteral("修正を保存し、")
                + learned.join(QStringLiteral("と")) + QStringLiteral("に学習しました"));
}

} // namespace vocapel
