#pragma once

#include "Audio/Encoding/RecordingAudioWriting.h"
#include "Foundation/DataFile.h"
#include "History/DictionaryEntry.h"
#include "History/HistoryRecord.h"
#include "History/UsageSummary.h"
#include "Providers/ModelCatalog.h"
#include "Settings/AppConfig.h"
#include "Settings/Launcher/LauncherLayoutStoring.h"
#include "Storage/AppLogger.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace vocapel {

// The one object through which the program reads and writes the files of its data
// directory. Every public operation holds the store's lock for its whole run; bodies
// shared between operations are private "...Unlocked" functions, because the lock is
// not recursive. Nothing is cached between calls.
class DataStore : public LauncherLayoutStoring {
public:
    static constexpr int historyLimit = 300;

    // Creates the directory with any missing parents; throws FileError when it cannot.
    // Without a logger the store logs to "vocapel.log" of its own directory.
    DataStore(const QString& directory, std::shared_ptr<RecordingAudioWriting> recordingAudioWriter,
        std::shared_ptr<AppLogger> logger = nullptr,
        std::optional<QString> defaultHistoryMode = std::nullopt);

    // The store of the running application: "<generic data location>/Vocapel", created
    // owner-only (it holds the history and the recordings), with the FFmpeg recording
    // writer. Throws FileError.
    static std::unique_ptr<DataStore> applicationSupport(
        std::shared_ptr<AppLogger> logger = nullptr,
        std::optional<QString> defaultHistoryMode = std::nullopt);
    static QString applicationSupportDirectory();

    DataStore(const DataStore&) = delete;
    DataStore& operator=(const DataStore&) = delete;

    const QString& directory() const { return m_directory; }
    const std::shared_ptr<AppLogger>& logger() const { return m_logger; }
    QString filePath(const QString& name) const;
    // Configuration ("config.json"). Loading never fails: a missing or undecodable file
    // gives the defaults and is left untouched.
    AppConfig loadConfig();
    void saveConfig(const AppConfig& config);

    // Launcher layout ("launcher.json"). Loading never fails: a missing file gives the
    // default layout, written; a file that cannot be read, decoded or written back repaired
    // is moved aside to a "launcher.json.broken-…" name first. When that move fails the
    // file stays where it is and nothing is written, so no layout of the user's is lost.
    LauncherLayout loadLauncher() override;
    // Repairs the layout and replaces the file; throws FileError.
    void saveLauncher(const LauncherLayout& layout) override;

    // API keys from ".env"; none when the file, the name or a non-empty value is missing.
    // A value that holds a control character is refused: throws EnvironmentKeyError.
    std::optional<QString> environmentAPIKey();
    std::optional<QString> environmentOpenAIAPIKey();

    // Personal dictionary ("dictionary.txt").
    static QList<DictionaryEntry> parseDictionary(const QString& text);
    QList<DictionaryEntry> loadDictionary();
    void saveDictionary(const QList<DictionaryEntry>& entries);
    // What `updateDictionary` does with the entries it read: none leaves the file as it is.
    using DictionaryChange
        = std::function<std::optional<QList<DictionaryEntry>>(const QList<DictionaryEntry>&)>;
    // Reads the dictionary, hands it to `change` and writes what comes back, all under the
    // store's lock, so no save from another thread lands in between and is lost. Returns
    // whether it wrote. A missing file reads as empty; a file that is there but cannot be
    // read as UTF-8 is the user's and is never replaced: throws FileError (readFailed)
    // without calling `change`.
    bool updateDictionary(const DictionaryChange& change);

    // Learned correction examples ("examples.txt").
    static QString parseExamples(const QString& text, int maxPairs, int maxCharacters);
    // How many learned examples a transcription prompt carries, at most.
    static constexpr int promptExamplePairs = 6;
    static constexpr int promptExampleCharacters = 8000;
    QString loadExamples(int maxPairs, int maxCharacters);
    void appendExample(const QString& original, const QString& corrected);

    // History ("history.jsonl"), oldest line first; at most historyLimit records. A line
    // that holds no record (torn, damaged, in another encoding, or longer than
    // maxHistoryLineBytes, which is never parsed) does not count toward the limit and every
    // rewrite keeps it as it is, so whatever it names (its recording) stays.
    static QString historyTimestamp(const QDateTime& date);
    static constexpr qsizetype maxHistoryLineBytes = 1024 * 1024;
    // Appends the record with its times rounded to tenths of a second, then drops the
    // oldest records (and their recordings) beyond historyLimit. Returns the record as
    // loadHistory gives it back; none when its line is too long to be read back.
    std::optional<HistoryRecord> addHistory(const HistoryRecord& record);
    // The newest `limit` records, newest first. Reads the file line by line.
    QList<HistoryRecord> loadHistory(int limit);
    void updateHistory(const QString& timestamp, const QString& text);
    // Returns the record as loadHistory gives it back; none when no record matched.
    std::optional<HistoryRecord> replaceHistory(const HistoryRecord& record);

    // Kept recordings ("recordings/"). Only plain file names ending in .m4a or .wav
    // (any case) are accepted; every path is built from an accepted name.
    static bool isAcceptedRecordingName(const QString& filename);
    QString saveRecording(const QByteArray& wavData, const QString& timestamp,
        const std::optional<QByteArray>& m4aData = std::nullopt);
    std::optional<QUrl> recordingURL(const QString& filename) const;
    bool recordingExists(const QString& filename);
    QByteArray recordingData(const QString& filename);
    void deleteRecording(const QString& filename);
    void cleanupOrphanedRecordings();

    // Usage statistics ("stats.json"). Counts one request of `provider` with its recorded
    // seconds for the local day of `date`.
    void addUsage(double seconds, const QDateTime& date, ModelProvider provider);
    UsageSummary usageSummary(const QDateTime& date);

private:
    struct HistoryFile {
        // One non-blank line as it is written back, without its line break.
        struct Line {
            QByteArray bytes;
            // The index in `records` of the record the line holds; -1 for none.
            qsizetype record = -1;
        };
        bool exists = false;
        bool readable = true;
        QList<HistoryRecord> records;
        // Only when asked for: every line in file order, those that hold no record too.
        QList<Line> lines;
    };
    HistoryFile loadHistoryUnlocked(bool keepLines = false);
    // Replaces the file by the lines, each followed by "\n".
    void writeHistoryUnlocked(const QList<HistoryFile::Line>& lines);
    // With lines. Throws when the history exists but cannot be read, so a rewrite never
    // replaces records it could not see.
    HistoryFile loadHistoryForRewriteUnlocked();
    void deleteRecordingUnlocked(const QString& filename);
    // Run by the constructor: removes the temporaries that saves killed midway left beside
    // the files of the data directory (every DataFile) and beside the kept recordings.
    void removeStaleTemporaries();
    QString recordingsDirectory() const;
    QString recordingPath(const QString& filename) const;

    void saveDictionaryUnlocked(const QList<DictionaryEntry>& entries);
    void saveConfigUnlocked(const AppConfig& config);
    void saveLauncherUnlocked(const LauncherLayout& layout);
    // Moves the launcher file aside, logs where, and gives the default layout.
    LauncherLayout quarantineLauncherUnlocked();
    std::optional<QString> environmentValueUnlocked(const QString& name);
    void logUnlocked(const QString& message);

    QString m_directory;
    std::shared_ptr<RecordingAudioWriting> m_recordingAudioWriter;
    std::shared_ptr<AppLogger> m_logger;
    std::optional<QString> m_defaultHistoryMode;
    std::mutex m_lock;
    QSet<QString> m_loggedUnknownSounds;
};

} // namespace vocapel
