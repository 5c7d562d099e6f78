#include "WorkerThread.h"

#include <QtGlobal>

namespace vocapel {

WorkerThread::WorkerThread(const QString& name, QThread::Priority priority)
    : m_context(new QObject)
{
    m_thread.setObjectName(name);
    m_context->moveToThread(&m_thread);
    m_thread.start(priority);
}

WorkerThread::~WorkerThread()
{
    m_thread.quit();
    m_thread.wait();
    delete m_context;
}

void WorkerThread::requireOtherThread(const char* what) const
{
    if (isCurrent())
        qFatal("%s waits for its own thread \"%s\"", what, qPrintable(m_thread.objectName()));
}

void WorkerThread::call(const std::function<void()>& work)
{
    requireOtherThread("a blocking call");
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

void WorkerThread::post(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_context, std::move(work), Qt::QueuedConnection);
}

} // namespace vocapel
