// History file of the data store.
#include "DataStore.h"

#include "Util/FileError.h"
#include "Util/FileSupport.h"
#include "Util/LogTimestamp.h"
#include "Util/TextSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace vocapel {
namespace {

const QString historyFileName = QStringLiteral("history.jsonl");

std::optional<HistoryRecord> decodeLine(
    const QString& line, const std::optional<QString>& defaultMode)
{
    const QString trimmed = TextSupport::trimmed(line);
    if (trimmed.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return HistoryRecord::fromJson(document.object(), HistoryRecord::DecodingOptions{defaultMode});
}

} // namespace

QString DataStore::historyTimestamp(const QDateTime& date)
{
    return localTimestamp(date);
}

DataStore::HistoryFile DataStore::loadHistoryUnlocked(bool keepLines)
{
    HistoryFile file;
    const QString path = filePath(historyFileName);
    file.exists = QFileInfo::exists(path);
    if (!file.exists)
        return file;
    const auto bytes = FileSupport::readBytes(path);
    if (!bytes) {
        file.readable = false;
        return file;
    }
    // Each line is decoded on its own: one line in another encoding or torn by a crash
    // costs that line, never the whole history (and with it the kept recordings).
    const HistoryRecord::DecodingOptions options{m_defaultHistoryMode};
    for (const QByteArray& rawLine : bytes->split('\n')) {
        // The JSON parser checks UTF-8 itself, so a well-formed line needs no decoding
        // step; anything else goes through the general reader below.
        const QJsonDocument document = QJsonDocument::fromJson(rawLine);
        if (document.isObject()) {
            if (auto record = HistoryRecord::fromJson(document.object(), options)) {
                file.records.append(*record);
                if (keepLines)
                    file.lines.append(rawLine.trimmed());
            } else {
                file.undecodedLines.append(rawLine);
            }
            continue;
        }
        const auto text = FileSupport::decodeUtf8(rawLine);
        if (!text) {
            file.undecodedLines.append(rawLine);
            continue;
        }
        // Lines may also end at any other line break (CR, U+2028, ...).
        for (const QString& line : TextSupport::splitLines(*text)) {
            if (auto record = decodeLine(line, m_defaultHistoryMode)) {
                if (keepLines)
                    file.lines.append(record->toJsonLine());
                file.records.append(*record);
            } else if (!TextSupport::trimmed(line).isEmpty()) {
                file.undecodedLines.append(line.toUtf8());
            }
        }
    }
    return file;
}

QList<HistoryRecord> DataStore::loadHistoryForRewriteUnlocked()
{
    HistoryFile file = loadHistoryUnlocked();
    if (!file.readable)
        throw FileError(FileError::Kind::readFailed, filePath(historyFileName));
    return file.records;
}

void DataStore::writeHistoryUnlocked(const QList<HistoryRecord>& records)
{
    QByteArray bytes;
    for (const HistoryRecord& record : records)
        bytes += record.toJsonLine() + '\n';
    FileSupport::writeAtomically(filePath(historyFileName), bytes);
}

void DataStore::addHistory(const HistoryRecord& added)
{
    std::lock_guard guard(m_lock);
    HistoryRecord record = added;
    record.dur = TextSupport::roundedHalfAwayFromZero(added.dur, 1);
    record.elapsed = TextSupport::roundedHalfAwayFromZero(added.elapsed, 1);
    FileSupport::appendBytes(filePath(historyFileName), record.toJsonLine() + '\n');

    // The record is stored; a failed trim is only logged and the next append retries it,
    // so the caller never takes a stored record for a failed one.
    const HistoryFile file = loadHistoryUnlocked(true);
    if (!file.readable || file.records.size() <= historyLimit)
        return;
    const qsizetype dropCount = file.records.size() - historyLimit;
    try {
        // The kept records are unchanged: their lines are written back as they were.
        QByteArray kept;
        for (qsizetype i = dropCount; i < file.lines.size(); ++i)
            kept += file.lines[i] + '\n';
        FileSupport::writeAtomically(filePath(historyFileName), kept);
    } catch (const std::exception& trimError) {
        logUnlocked(QStringLiteral("history trim FAILED: ") + QString::fromUtf8(trimError.what()));
        return;
    }
    for (qsizetype i = 0; i < dropCount; ++i) {
        const auto& dropped = file.records[i].audio;
        if (!dropped || !isAcceptedRecordingName(*dropped))
            continue;
        QFile::remove(recordingPath(*dropped));
    }
}

QList<HistoryRecord> DataStore::loadHistory(int limit)
{
    std::lock_guard guard(m_lock);
    const QList<HistoryRecord> all = loadHistoryUnlocked().records;
    QList<HistoryRecord> newestFirst;
    for (qsizetype i = all.size() - 1; i >= 0 && newestFirst.size() < limit; --i)
        newestFirst.append(all[i]);
    return newestFirst;
}

void DataStore::updateHistory(const QString& timestamp, const QString& text)
{
    std::lock_guard guard(m_lock);
    if (!QFileInfo::exists(filePath(historyFileName)))
        return;
    QList<HistoryRecord> records = loadHistoryForRewriteUnlocked();
    for (HistoryRecord& record : records) {
        if (record.ts == timestamp)
            record.text = text;
    }
    writeHistoryUnlocked(records);
}

void DataStore::replaceHistory(const HistoryRecord& replacement)
{
    std::lock_guard guard(m_lock);
    if (!QFileInfo::exists(filePath(historyFileName)))
        return;
    QList<HistoryRecord> records = loadHistoryForRewriteUnlocked();
    for (HistoryRecord& record : records) {
        if (record.ts == replacement.ts)
            record = replacement;
    }
    writeHistoryUnlocked(records);
}

} // namespace vocapel
