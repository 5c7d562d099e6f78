#pragma once

#include "Models/AppConfig.h"
#include "Services/AppLogger.h"
#include "Services/RecordingAudioWriting.h"

#include <QSet>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace vocapel {

// The one object through which the program reads and writes the files of its data
// directory. Every public operation holds the store's lock for its whole run; bodies
// shared between operations are private "...Unlocked" functions, because the lock is
// not recursive. Nothing is cached between calls.
class DataStore {
public:
    static constexpr int historyLimit = 300;

    // Creates the directory with any missing parents; throws FileError when it cannot.
    DataStore(const QString& directory, std::shared_ptr<RecordingAudioWriting> recordingAudioWriter,
        std::optional<QString> defaultHistoryMode = std::nullopt);

    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    const QString& directory() const { return m_directory; }
    QString filePath(const QString& name) const;
    // The store's lock, for the one outside caller that works on a store file directly
    // (the default-dictionary seeder). Never take it around a public operation.
    std::mutex& lock() { return m_lock; }

    // Configuration ("config.json"). Loading never fails: a missing or undecodable file
    // gives the defaults and is left untouched.
    AppConfig loadConfig();
    void saveConfig(const AppConfig& config);

    // API keys from ".env"; none when the file, the name or a non-empty value is missing.
    std::optional<QString> environmentAPIKey();
    std::optional<QString> environmentOpenAIAPIKey();

private:
    void saveConfigUnlocked(const AppConfig& config);
    std::optional<QString> environmentValueUnlocked(const QString& name);
    void logUnlocked(const QString& message);

    QString m_directory;
    std::shared_ptr<RecordingAudioWriting> m_recordingAudioWriter;
    std::optional<QString> m_defaultHistoryMode;
    std::mutex m_lock;
    QSet<QString> m_loggedUnknownSounds;
};

} // namespace vocapel
