// History file of the data store.
#include "DataStore.h"

#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"
#include "Foundation/LogTimestamp.h"
#include "Foundation/TextSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <cstring>

namespace vocapel {
namespace {

const QString historyFileName = dataFileName(DataFile::history);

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

// Reads the file line by line (at "\n"), handing `visit` each line without its break and
// whether it is longer than `maxBytes`. A line that long is handed over whole only when
// `keepLong`; otherwise it is skipped as it is read and handed over empty, so no more than
// `maxBytes` of one line is ever held. False when the file cannot be read to its end.
bool readLines(QFile& file, qsizetype maxBytes, bool keepLong,
    const std::function<void(QByteArray&&, bool)>& visit)
{
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    QByteArray line;
    bool tooLong = false;
    const auto take = [&](const char* data, qsizetype size) {
        if (tooLong && !keepLong)
            return;
        line.append(data, size);
        if (line.size() > maxBytes) {
            tooLong = true;
            if (!keepLong)
                line = QByteArray();
        }
    };
    const auto hand = [&] {
        visit(std::move(line), tooLong);
        line = QByteArray();
        tooLong = false;
    };
    for (;;) {
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count < 0 || file.error() != QFileDevice::NoError)
            return false;
        if (count == 0)
            break;
        const char* data = chunk.constData();
        qsizetype start = 0;
        while (start < count) {
            const auto* end
                = static_cast<const char*>(std::memchr(data + start, '\n', count - start));
            if (!end) {
                take(data + start, count - start);
                break;
            }
            take(data + start, end - (data + start));
            hand();
            start = end - data + 1;
        }
    }
    if (!line.isEmpty() || tooLong)
        hand();
    return true;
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
    QFile reader(path);
    if (!reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        file.readable = false;
        return file;
    }
    const HistoryRecord::DecodingOptions options{m_defaultHistoryMode};
    const auto addRecord = [&](HistoryRecord&& record, QByteArray&& line) {
        if (keepLines)
            file.lines.append({std::move(line), file.records.size()});
        file.records.append(std::move(record));
    };
    const auto setAside = [&](QByteArray&& line) {
        if (keepLines)
            file.lines.append({std::move(line), -1});
    };
    // Each line is decoded on its own: one line in another encoding or torn by a crash
    // costs that line, never the whole history (and with it the kept recordings). A line
    // far longer than any record is set aside unparsed, so it costs neither time nor memory.
    const bool complete = readLines(
        reader, maxHistoryLineBytes, keepLines, [&](QByteArray&& rawLine, bool tooLong) {
            if (tooLong) {
                setAside(std::move(rawLine));
                return;
            }
            // The JSON parser checks UTF-8 itself, so a well-formed line needs no decoding
            // step; anything else goes through the general reader below.
            const QJsonDocument document = QJsonDocument::fromJson(rawLine);
            if (document.isObject()) {
                if (auto record = HistoryRecord::fromJson(document.object(), options))
                    addRecord(std::move(*record), keepLines ? rawLine.trimmed() : QByteArray());
                else
                    setAside(std::move(rawLine));
                return;
            }
            const auto text = FileSupport::decodeUtf8(rawLine);
            if (!text) {
                setAside(std::move(rawLine));
                return;
            }
            // Lines may also end at any other line break (CR, U+2028, ...).
            for (const QString& line : TextSupport::splitLines(*text)) {
                if (auto record = decodeLine(line, m_defaultHistoryMode)) {
                    QByteArray encoded = keepLines ? record->toJsonLine() : QByteArray();
                    addRecord(std::move(*record), std::move(encoded));
                } else if (!TextSupport::trimmed(line).isEmpty()) {
                    setAside(line.toUtf8());
                }
            }
        });
    if (!complete) {
        // Half a history would let a rewrite drop the rest.
        HistoryFile unreadable;
        unreadable.exists = true;
        unreadable.readable = false;
        return unreadable;
    }
    return file;
}

DataStore::HistoryFile DataStore::loadHistoryForRewriteUnlocked()
{
    HistoryFile file = loadHistoryUnlocked(true);
    if (!file.readable)
        throw FileError(FileError::Kind::readFailed, filePath(historyFileName));
    return file;
}

void DataStore::writeHistoryUnlocked(const QList<HistoryFile::Line>& lines)
{
    // In pieces: a long line is written from where it was read, never copied.
    static const QByteArray lineBreak("\n");
    QList<QByteArray> pieces;
    pieces.reserve(lines.size() * 2);
    for (const HistoryFile::Line& line : lines)
        pieces << line.bytes << lineBreak;
    FileSupport::writeAtomically(filePath(historyFileName), pieces);
}

std::optional<HistoryRecord> DataStore::addHistory(const HistoryRecord& added)
{
    std::lock_guard guard(m_lock);
    HistoryRecord record = added;
    record.dur = TextSupport::roundedHalfAwayFromZero(added.dur, 1);
    record.elapsed = TextSupport::roundedHalfAwayFromZero(added.elapsed, 1);
    const QByteArray line = record.toJsonLine();
    FileSupport::appendBytes(filePath(historyFileName), line + '\n');
    std::optional<HistoryRecord> stored;
    if (line.size() <= maxHistoryLineBytes)
        stored = HistoryRecord::fromJson(QJsonDocument::fromJson(line).object(),
            HistoryRecord::DecodingOptions{m_defaultHistoryMode});

    // The record is stored; a failed trim is only logged and the next append retries it,
    // so the caller never takes a stored record for a failed one. The lines are read only
    // when there is something to trim: a line that holds no record may be long.
    if (loadHistoryUnlocked().records.size() <= historyLimit)
        return stored;
    const HistoryFile file = loadHistoryUnlocked(true);
    if (!file.readable || file.records.size() <= historyLimit)
        return stored;
    const qsizetype dropCount = file.records.size() - historyLimit;
    // The kept lines are written back as they were, those that hold no record too: such a
    // line may be the only trace of a recording, and it costs the limit nothing.
    QList<HistoryFile::Line> kept;
    QSet<QString> keptNames;
    for (const HistoryFile::Line& keptLine : file.lines) {
        if (keptLine.record >= 0 && keptLine.record < dropCount)
            continue;
        kept.append(keptLine);
        if (keptLine.record >= 0 && file.records[keptLine.record].audio)
            keptNames.insert(*file.records[keptLine.record].audio);
    }
    try {
        writeHistoryUnlocked(kept);
    } catch (const std::exception& trimError) {
        logUnlocked(QStringLiteral("history trim FAILED: ") + QString::fromUtf8(trimError.what()));
        return stored;
    }
    // A recording that a kept line still names stays, as the orphan clean-up would keep it.
    const auto namedByKeptLine = [&](const QString& name) {
        if (keptNames.contains(name))
            return true;
        const QByteArray bytes = name.toUtf8();
        for (const HistoryFile::Line& keptLine : kept) {
            if (keptLine.record < 0 && keptLine.bytes.contains(bytes))
                return true;
        }
        return false;
    };
    for (qsizetype i = 0; i < dropCount; ++i) {
        const auto& dropped = file.records[i].audio;
        if (!dropped || !isAcceptedRecordingName(*dropped) || namedByKeptLine(*dropped))
            continue;
        QFile::remove(recordingPath(*dropped));
    }
    return stored;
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
    HistoryFile file = loadHistoryForRewriteUnlocked();
    for (HistoryFile::Line& line : file.lines) {
        if (line.record < 0)
            continue;
        HistoryRecord& record = file.records[line.record];
        if (record.ts != timestamp)
            continue;
        record.text = text;
        line.bytes = record.toJsonLine();
    }
    writeHistoryUnlocked(file.lines);
}

std::optional<HistoryRecord> DataStore::replaceHistory(const HistoryRecord& replacement)
{
    std::lock_guard guard(m_lock);
    if (!QFileInfo::exists(filePath(historyFileName)))
        return std::nullopt;
    HistoryFile file = loadHistoryForRewriteUnlocked();
    const QByteArray replacementLine = replacement.toJsonLine();
    bool matched = false;
    for (HistoryFile::Line& line : file.lines) {
        if (line.record < 0 || file.records[line.record].ts != replacement.ts)
            continue;
        line.bytes = replacementLine;
        matched = true;
    }
    writeHistoryUnlocked(file.lines);
    if (!matched || replacementLine.size() > maxHistoryLineBytes)
        return std::nullopt;
    return HistoryRecord::fromJson(QJsonDocument::fromJson(replacementLine).object(),
        HistoryRecord::DecodingOptions{m_defaultHistoryMode});
}

} // namespace vocapel
