#include "DataStore.h"

#include "Util/FileSupport.h"

#include <QDir>

namespace vocapel {

DataStore::DataStore(const QString& directory,
    std::shared_ptr<RecordingAudioWriting> recordingAudioWriter,
    std::optional<QString> defaultHistoryMode)
    : m_directory(QDir::cleanPath(directory))
    , m_recordingAudioWriter(std::move(recordingAudioWriter))
    , m_defaultHistoryMode(std::move(defaultHistoryMode))
{
    FileSupport::makeDirectory(m_directory);
}

QString DataStore::filePath(const QString& name) const
{
    return m_directory + QLatin1Char('/') + name;
}

void DataStore::logUnlocked(const QString& message)
{
    // Store lock first, then the log's own lock: the only order ever taken.
    AppLogger(m_directory).log(message);
}

} // namespace vocapel
