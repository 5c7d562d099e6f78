#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace vocapel {

class OutputMuting;

// The default output's mute that this program holds while a recording runs: taken unless
// the user's own mute is on, and given back once. With a worker, the restore runs there, so
// the sound server's round trip never holds the main thread between the stop and the paste;
// a mute asked for meanwhile waits for it, so the steps keep their order. A failed restore
// keeps the mute held, and the next restore tries again. Main thread only.
class RecordingMute : public QObject {
public:
    using LogSink = std::function<void(const QString&)>;

    // `worker`: one thread, or none to restore on the caller's thread.
    RecordingMute(std::shared_ptr<OutputMuting> muter, std::shared_ptr<QThreadPool> worker,
        LogSink log, QObject* parent = nullptr);
    // Waits for a restore still running: the output is not left muted behind.
    ~RecordingMute() override;

    // Mutes the output unless it is held already or the user muted it.
    void begin();
    // Unmutes the output this program muted.
    void restore();
    // This program muted the output and has not yet unmuted it.
    bool isHeld() const { return m_held; }
    // A restore runs on the worker.
    bool isRestoring() const { return m_restoring.has_value(); }

private:
    // The restore's outcome: the failure's description, or none.
    using RestoreOutcome = std::optional<QString>;

    void finishRestore(const RestoreOutcome& outcome);
    // Waits for the running restore, if any, and takes its outcome.
    void settle();

    std::shared_ptr<OutputMuting> m_muter;
    std::shared_ptr<QThreadPool> m_worker;
    LogSink m_log;
    bool m_held = false;
    std::optional<QFuture<RestoreOutcome>> m_restoring;
    // Counts the restores, so that an outcome settled early is not taken twice.
    quint64 m_restores = 0;
};

} // namespace vocapel
