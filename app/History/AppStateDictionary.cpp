// The personal dictionary's edits, learning from a corrected history text, and copying a
// history text.

#include "State/AppState.h"

#include "Dictation/Pasting.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/TextSupport.h"
#include "History/DictionaryFieldRules.h"
#include "History/DiffLearner.h"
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

void AppState::refreshDictionary()
{
    setDictionary(m_store->loadDictionary());
}

bool AppState::upsertDictionary(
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
        showErrorNotice(*problem);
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
        showErrorNotice(ErrorDescription::of(error));
        return false;
    }
    refreshDictionary();
    return true;
}

void AppState::deleteDictionary(const QString& surface)
{
    try {
        // Written even when nothing matched, so the file always holds what the page shows.
        m_store->updateDictionary([&](QList<DictionaryEntry> entries) {
            entries.removeIf([&](const DictionaryEntry& e) { return e.surface == surface; });
            return std::optional(entries);
        });
    } catch (const std::exception& error) {
        showErrorNotice(ErrorDescription::of(error));
        return;
    }
    refreshDictionary();
}

void AppState::learnFromCorrection(
    const std::optional<HistoryRecord>& record, const QString& corrected)
{
    if (!record) {
        showInfoNotice(QStringLiteral("先に履歴から1件選んでください"));
        return;
    }
    if (record->isFailed())
        return;
    const QString correction = TextSupport::trimmed(corrected);
    if (correction.isEmpty() || correction == record->text) {
        showInfoNotice(QStringLiteral(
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
    askYesNo(question, [this, record = *record, correction, pairs](bool yes) {
        QStringList learned;
        if (yes) {
            try {
                m_store->updateDictionary([&](const QList<DictionaryEntry>& entries) {
                    return std::optional(learnedInto(entries, pairs));
                });
            } catch (const std::exception& error) {
                showErrorNotice(ErrorDescription::of(error));
                return;
            }
            learned.append(QStringLiteral("辞書 %1件").arg(pairs.size()));
        }
        learnExampleFromCorrection(record, correction, learned);
    });
}

void AppState::learnExampleFromCorrection(
    const HistoryRecord& record, const QString& correction, const QStringList& learned)
{
    if (!record.allowsExampleLearning() || !DiffLearner::isBigChange(record.text, correction)) {
        storeCorrection(record, correction, learned);
        return;
    }
    askYesNo(QStringLiteral("書き方の直しが大きいので、整形の見本にも追加しますか？\n（"
                            "次の入力から、似た話し方をこの形に整えるようになります）"),
        [this, record, correction, learned](bool yes) {
            QStringList all = learned;
            if (yes) {
                try {
                    m_store->appendExample(record.text, correction);
                } catch (const std::exception& error) {
                    showErrorNotice(ErrorDescription::of(error));
                    return;
                }
                all.append(QStringLiteral("整形見本"));
            }
            storeCorrection(record, correction, all);
        });
}

void AppState::storeCorrection(
    const HistoryRecord& record, const QString& correction, const QStringList& learned)
{
    try {
        m_store->updateHistory(record.ts, correction);
    } catch (const std::exception& error) {
        showErrorNotice(ErrorDescription::of(error));
        return;
    }
    refreshHistory();
    refreshDictionary();
    showInfoNotice(learned.isEmpty() ? QStringLiteral("修正を保存しました")
                                     : QStringLiteral("修正を保存し、")
                + learned.join(QStringLiteral("と")) + QStringLiteral("に学習しました"));
}

void AppState::copyHistory(const HistoryRecord& record)
{
    if (record.isFailed())
        return;
    m_paster->copy(record.text);
}

} // namespace vocapel
