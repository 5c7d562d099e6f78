#include "BackgroundJobs.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace vocapel {

BackgroundJobs::BackgroundJobs(int maxThreads)
    : m_pool(new QThreadPool)
{
    m_pool->setMaxThreadCount(maxThreads);
}

BackgroundJobs::~BackgroundJobs()
{
    m_pool->clear();
    if (m_pool->activeThreadCount() == 0) {
        delete m_pool;
        return;
    }
    // A job may be blocked in a request for up to a minute, and QThreadPool's destructor
    // waits for it. The pool is left to its running jobs instead: they hold what they use,
    // their outcome finds its context gone, and the threads end with the process.
    m_pool->setExpiryTimeout(0);
}

int BackgroundJobs::activeCount() const
{
    return m_pending->load();
}

void BackgroundJobs::start(std::function<void()> job)
{
    m_pool->start(std::move(job));
}

void BackgroundJobs::post(
    QPointer<QObject> context, std::function<void()> continuation, std::function<void()> settled)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        if (settled)
            settled();
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [context = std::move(context), continuation = std::move(continuation),
            settled = std::move(settled)] {
            if (context)
                continuation();
            if (settled)
                settled();
        },
        Qt::QueuedConnection);
}

} // namespace vocapel
