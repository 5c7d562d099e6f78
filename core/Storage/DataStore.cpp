#include "DataStore.h"

#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

namespace vocapel {
namespace {

// Removes, in `folder`, every save temporary of a file `isTarget` accepts, and nothing else.
void removeSaveTemporaries(
    const QString& folder, const std::function<bool(const QString&)>& isTarget)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (const auto target = FileSupport::saveTemporaryTarget(name); target && isTarget(*target))
            QFile::remove(dir.filePath(name));
    }
}

} // namespace

DataStore::DataStore(const QString& directory,
    std::shared_ptr<RecordingAudioWriting> recordingAudioWriter, std::shared_ptr<AppLogger> logger,
    std::optional<QString> defaultHistoryMode)
    : m_directory(QDir::cleanPath(directory))
    , m_recordingAudioWriter(std::move(recordingAudioWriter))
    , m_logger(logger ? std::move(logger) : std::make_shared<AppLogger>(m_directory))
    , m_defaultHistoryMode(std::move(defaultHistoryMode))
{
    FileSupport::makeDirectory(m_directory);
    removeStaleTemporaries();
}

void DataStore::removeStaleTemporaries()
{
    // A save killed before it finished leaves its temporary beside the file for good. A
    // save of another process that is running right now fails instead of finishing, and
    // reports it; its file keeps the old bytes either way.
    const QStringList replaced = replacedDataFileNames();
    removeSaveTemporaries(
        m_directory, [&](const QString& target) { return replaced.contains(target); });
    removeSaveTemporaries(recordingsDirectory(), &DataStore::isAcceptedRecordingName);
}

QString DataStore::applicationSupportDirectory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QStringLiteral("Vocapel"));
}

std::unique_ptr<DataStore> DataStore::applicationSupport(
    std::shared_ptr<AppLogger> logger, std::optional<QString> defaultHistoryMode)
{
    const QString directory = applicationSupportDirectory();
    if (directory.isEmpty())
        throw FileError(FileError::Kind::createDirectoryFailed, QStringLiteral("Vocapel"),
            QStringLiteral("データの保存場所がありません"));
    const bool existed = QFileInfo(directory).isDir();
    auto store = std::make_unique<DataStore>(directory, std::make_shared<M4ARecordingWriter>(),
        std::move(logger), std::move(defaultHistoryMode));
    if (!existed)
        QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return store;
}

QString DataStore::filePath(const QString& name) const
{
    return m_directory + QLatin1Char('/') + name;
}

void DataStore::logUnlocked(const QString& message)
{
    // The logger never calls back into the store, so logging under the store's lock cannot
    // deadlock.
    m_logger->log(message);
}

} // namespace vocapel
