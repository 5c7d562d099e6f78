#include "RecordingMute.h"

#include "Audio/OutputMuting.h"
#include "Foundation/ErrorDescription.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace vocapel {

namespace {

std::optional<QString> unmute(OutputMuting& muter)
{
    try {
        muter.setDefaultOutputMuted(false);
        return std::nullopt;
    } catch (const std::exception& error) {
        return ErrorDescription::of(error);
    }
}

} // namespace

RecordingMute::RecordingMute(std::shared_ptr<OutputMuting> muter,
    std::shared_ptr<QThreadPool> worker, LogSink log, QObject* parent)
    : QObject(parent)
    , m_muter(std::move(muter))
    , m_worker(std::move(worker))
    , m_log(std::move(log))
{
}

RecordingMute::~RecordingMute()
{
    if (m_restoring)
        m_restoring->waitForFinished();
}

void RecordingMute::begin()
{
    settle();
    if (m_held)
        return;
    try {
        // The user's own mute is left alone, and so never undone by us.
        if (m_muter->isDefaultOutputMuted())
            return;
        m_muter->setDefaultOutputMuted(true);
        m_held = true;
    } catch (const std::exception& error) {
        m_log(QStringLiteral("output mute FAILED: ") + ErrorDescription::of(error));
    }
}

void RecordingMute::restore()
{
    if (!m_held || m_restoring)
        return;
    if (!m_worker) {
        finishRestore(unmute(*m_muter));
        return;
    }
    // The muter is kept alive by the call even if this object goes first.
    QFuture<RestoreOutcome> running
        = QtConcurrent::run(m_worker.get(), [muter = m_muter] { return unmute(*muter); });
    m_restoring = running;
    const quint64 restore = ++m_restores;
    running.then(this, [this, restore](const RestoreOutcome& outcome) {
        // A mute asked for meanwhile has taken this outcome already.
        if (m_restoring && m_restores == restore) {
            m_restoring.reset();
            finishRestore(outcome);
        }
    });
}

void RecordingMute::settle()
{
    if (!m_restoring)
        return;
    QFuture<RestoreOutcome> running = *m_restoring;
    m_restoring.reset();
    running.waitForFinished();
    finishRestore(running.result());
}

void RecordingMute::finishRestore(const RestoreOutcome& outcome)
{
    if (outcome) {
        // Still held: the next restore tries again.
        m_log(QStringLiteral("output mute restore FAILED: ") + *outcome);
        return;
    }
    m_held = false;
}

} // namespace vocapel
