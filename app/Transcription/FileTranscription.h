#pragma once

#include "State/Published.h"

#include "Dictation/FileTranscriptionMode.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <optional>
#include <stop_token>

namespace vocapel {

class AppLogger;
class AppState;
class AudioDurationLoading;
class DataStore;
class GeminiClientProtocol;
class OpenAIClientProtocol;
class Pasting;
class SoundPlaying;
struct TranscriptionFailure;
struct TranscriptionOutcome;

// The file transcription page's run: the start checks, reading and measuring the file, the
// request, storing the answer in the history and publishing it; cancel and copy. One run at
// a time. Main thread only.
class FileTranscription final : public QObject {
    Q_OBJECT

public:
    // `state`: the dictation's phase, the page selection, the configuration, the keys and
    // models, the history writes, the usage and the outcome bookkeeping still live in the
    // state; its jobs run the steps and its clocks time them.
    FileTranscription(AppState& state, std::shared_ptr<DataStore> store,
        std::shared_ptr<AudioDurationLoading> durationLoader,
        std::shared_ptr<GeminiClientProtocol> gemini, std::shared_ptr<OpenAIClientProtocol> openAI,
        std::shared_ptr<Pasting> paster, std::shared_ptr<SoundPlaying> sound,
        std::shared_ptr<AppLogger> logger, QObject* parent = nullptr);

    // Checks a file request and starts its run, or publishes why it was refused. Ignored
    // while a file run or a dictation is processing.
    void transcribeFile(const QUrl& url);
    // Abandons the running file transcription: its result, if any arrives, is dropped.
    void cancelFileTranscription();
    // Copies the shown result to the clipboard with the done sound.
    void copyFileTranscriptionResult();
    // The identity of the running file transcription; none while none runs.
    const std::optional<QUuid>& fileTranscriptionToken() const { return m_fileTranscriptionToken; }

    // The page's mode picker and its result editor write these.
    VOCAPEL_PUBLISHED_SETTABLE(FileTranscriptionMode, fileTranscriptionMode,
        setFileTranscriptionMode){FileTranscriptionMode::standard()};
    VOCAPEL_PUBLISHED_SETTABLE(QString, fileTranscriptionResult, setFileTranscriptionResult);
    VOCAPEL_PUBLISHED(std::optional<QString>, fileTranscriptionError, setFileTranscriptionError);
    // The file of the running transcription; empty while none runs.
    VOCAPEL_PUBLISHED(QString, fileTranscriptionFilename, setFileTranscriptionFilename);
    // The file the shown result came from.
    VOCAPEL_PUBLISHED(QString, fileTranscriptionSourceFilename, setFileTranscriptionSourceFilename);
    VOCAPEL_PUBLISHED(bool, isFileTranscriptionProcessing, setIsFileTranscriptionProcessing){false};
    VOCAPEL_PUBLISHED(bool, fileTranscriptionUsedFallback, setFileTranscriptionUsedFallback){false};

private:
    // What one run captured when it was accepted (FileTranscription.cpp).
    struct FileTranscriptionRun;
    using FileRunPtr = std::shared_ptr<const FileTranscriptionRun>;

    void log(const QString& line) const;
    bool isCurrentFileRun(const FileTranscriptionRun& run) const;
    void readFileForTranscription(FileRunPtr run);
    void requestFileTranscription(FileRunPtr run, QByteArray audio);
    void finishFileTranscription(FileRunPtr run, const TranscriptionOutcome& outcome);
    void failFileTranscription(
        const FileTranscriptionRun& run, const TranscriptionFailure& failure);
    void endFileTranscription(const FileTranscriptionRun& run);

    // What it still reaches in the state: the dictation's phase and its recording, the page
    // selection, the configuration, the keys and models, the history writes, the usage, the
    // outcome bookkeeping, the clocks and the jobs.
    AppState& m_state;
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<AudioDurationLoading> m_audioDurationLoader;
    std::shared_ptr<GeminiClientProtocol> m_gemini;
    std::shared_ptr<OpenAIClientProtocol> m_openAI;
    std::shared_ptr<Pasting> m_paster;
    std::shared_ptr<SoundPlaying> m_sound;
    std::shared_ptr<AppLogger> m_logger;

    // The identity of the running file transcription; its outcome is dropped unless it is
    // still the current one.
    std::optional<QUuid> m_fileTranscriptionToken;
    // Stops the running file transcription's retry waits.
    std::shared_ptr<std::stop_source> m_fileTranscriptionTask;
};

} // namespace vocapel
