// Kept recordings of the data store.
#include "DataStore.h"

#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"
#include "History/RecordingRetentionSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

namespace vocapel {
namespace {

QString recordingStem(const QString& timestamp)
{
    QString stem = QStringLiteral("rec_") + timestamp;
    stem.replace(QLatin1Char(' '), QLatin1Char('_'));
    stem.replace(QLatin1Char(':'), QLatin1Char('-'));
    return stem;
}

QString freeName(const QDir& folder, const QString& stem, const QString& extension)
{
    QString name = stem + extension;
    for (int n = 2; folder.exists(name); ++n)
        name = stem + QLatin1Char('_') + QString::number(n) + extension;
    return name;
}

} // namespace

bool DataStore::isAcceptedRecordingName(const QString& filename)
{
    if (filename.isEmpty() || filename == QStringLiteral(".") || filename == QStringLiteral(".."))
        return false;
    if (filename.contains(QLatin1Char('/')) || filename.contains(QChar(0)))
        return false;
    return RecordingRetentionSupport::mimeType(filename).has_value();
}

QString DataStore::recordingsDirectory() const
{
    return filePath(QStringLiteral("recordings"));
}

QString DataStore::recordingPath(const QString& filename) const
{
    return recordingsDirectory() + QLatin1Char('/') + filename;
}

std::optional<QUrl> DataStore::recordingURL(const QString& filename) const
{
    if (!isAcceptedRecordingName(filename))
        return std::nullopt;
    return QUrl::fromLocalFile(recordingPath(filename));
}

bool DataStore::recordingExists(const QString& filename)
{
    if (!isAcceptedRecordingName(filename))
        return false;
    std::lock_guard guard(m_lock);
    return QFileInfo::exists(recordingPath(filename));
}

QByteArray DataStore::recordingData(const QString& filename)
{
    if (!isAcceptedRecordingName(filename))
        throw FileError(FileError::Kind::noSuchFile, filename);
    std::lock_guard guard(m_lock);
    const QString path = recordingPath(filename);
    if (!QFileInfo::exists(path))
        throw FileError(FileError::Kind::noSuchFile, path);
    const auto bytes = FileSupport::readBytes(path);
    if (!bytes)
        throw FileError(FileError::Kind::readFailed, path);
    return *bytes;
}

QString DataStore::saveRecording(
    const QByteArray& wavData, const QString& timestamp, const std::optional<QByteArray>& m4aData)
{
    std::lock_guard guard(m_lock);
    FileSupport::makeDirectory(recordingsDirectory());
    const QDir folder(recordingsDirectory());
    const QString stem = recordingStem(timestamp);
    const QString m4aName = freeName(folder, stem, QStringLiteral(".m4a"));
    if (m4aData) {
        FileSupport::writeAtomically(folder.filePath(m4aName), *m4aData);
        return m4aName;
    }
    if (m_recordingAudioWriter) {
        try {
            m_recordingAudioWriter->writeM4A(
                wavData, QUrl::fromLocalFile(folder.filePath(m4aName)));
            return m4aName;
        } catch (const std::exception&) {
            // Kept as WAV below; the recording itself must not be lost.
        }
    }
    QFile::remove(folder.filePath(m4aName));
    const QString wavName = freeName(folder, stem, QStringLiteral(".wav"));
    FileSupport::writeAtomically(folder.filePath(wavName), wavData);
    return wavName;
}

void DataStore::deleteRecording(const QString& filename)
{
    std::lock_guard guard(m_lock);
    deleteRecordingUnlocked(filename);
}

void DataStore::deleteRecordingUnlocked(const QString& filename)
{
    if (!isAcceptedRecordingName(filename))
        return;
    const QString path = recordingPath(filename);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw FileError(FileError::Kind::removeFailed, path);
}

void DataStore::cleanupOrphanedRecordings()
{
    std::lock_guard guard(m_lock);
    const QDir folder(recordingsDirectory());
    if (!folder.exists())
        return;
    // The history is read exactly as loadHistory reads it, so every record it shows keeps
    // its recording.
    HistoryFile history = loadHistoryUnlocked();
    QSet<QString> named;
    // A history we cannot read may name any of these files: remove nothing.
    const auto readNames = [&] {
        if (!history.readable) {
            logUnlocked(QStringLiteral("recordings cleanup skipped: history unreadable"));
            return false;
        }
        named.clear();
        for (const HistoryRecord& record : history.records) {
            if (record.audio)
                named.insert(*record.audio);
        }
        return true;
    };
    if (!readNames())
        return;
    QFileInfoList unnamed;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!entry.isFile() || entry.isSymLink())
            continue;
        const QString extension = entry.suffix().toLower();
        if (extension != QStringLiteral("m4a") && extension != QStringLiteral("wav"))
            continue;
        if (!named.contains(entry.fileName()))
            unnamed.append(entry);
    }
    if (unnamed.isEmpty())
        return;
    // A line that holds no record (torn, damaged, in another encoding, too long) may still
    // be the only trace of a recording: any file name it contains keeps that file. Such
    // lines may be long, so they are read only now that some file is named by no record.
    history = loadHistoryUnlocked(true);
    if (!readNames())
        return;
    auto namedByUndecodedLine = [&](const QString& filename) {
        const QByteArray name = filename.toUtf8();
        for (const HistoryFile::Line& line : history.lines) {
            if (line.record < 0 && line.bytes.contains(name))
                return true;
        }
        return false;
    };
    for (const QFileInfo& entry : unnamed) {
        if (named.contains(entry.fileName()) || namedByUndecodedLine(entry.fileName()))
            continue;
        if (!QFile::remove(entry.filePath()))
            throw FileError(FileError::Kind::removeFailed, entry.filePath());
    }
}

} // namespace vocapel
