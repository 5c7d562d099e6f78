#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <functional>

namespace vocapel {

// A thread of its own with one context object living on it, for Qt objects whose every
// call must happen on that thread (a network manager, a WebSocket, an audio source). Work
// queued to the context runs on the thread in order. A blocking call made from the thread
// itself would wait for ever: `call` and `requireOtherThread` end the program instead, in
// every build type.
class WorkerThread {
public:
    explicit WorkerThread(
        const QString& name, QThread::Priority priority = QThread::InheritPriority);
    // Ends the thread's event loop and joins it, then deletes the context.
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    QThread* thread() { return &m_thread; }
    QObject* context() const { return m_context; }
    bool isCurrent() const { return QThread::currentThread() == &m_thread; }

    // Runs `work` on the thread and waits until it has run.
    void call(const std::function<void()>& work);
    // Queues `work` to the thread without waiting.
    void post(std::function<void()> work);
    // Ends the program when called on the thread: `what` is about to wait for it.
    void requireOtherThread(const char* what) const;

private:
    QThread m_thread;
    QObject* m_context;
};

} // namespace vocapel
