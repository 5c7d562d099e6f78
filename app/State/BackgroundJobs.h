#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

class QThreadPool;

namespace vocapel {

// What a background job produced: its value, or the exception it threw.
template <typename T> class JobOutcome {
public:
    static JobOutcome success(T value) { return JobOutcome(std::move(value)); }
    static JobOutcome failure(std::exception_ptr error) { return JobOutcome(std::move(error)); }

    bool succeeded() const { return std::holds_alternative<T>(m_result); }
    // The value; rethrows the job's exception when it failed.
    T& value()
    {
        if (!succeeded())
            std::rethrow_exception(std::get<std::exception_ptr>(m_result));
        return std::get<T>(m_result);
    }
    std::exception_ptr error() const
    {
        return succeeded() ? nullptr : std::get<std::exception_ptr>(m_result);
    }

private:
    explicit JobOutcome(T value)
        : m_result(std::move(value))
    {
    }
    explicit JobOutcome(std::exception_ptr error)
        : m_result(std::move(error))
    {
    }

    std::variant<T, std::exception_ptr> m_result;
};

// The value of a job that returns nothing.
struct NoValue { };

// Runs blocking work (a recorder start, an AI request) on threads of its own and hands
// the outcome back to the main thread. Jobs are never cancelled: the owner gives each a
// token and drops an outcome whose token is no longer current. Destroying the pool does
// not wait for a job that is still blocked; the job keeps alive what it captured.
class BackgroundJobs {
public:
    explicit BackgroundJobs(int maxThreads);
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Runs `work` on a pool thread, catching whatever it throws, then calls `done` with
    // the outcome on the main thread, unless `context` (a main-thread object) is gone.
    template <typename Work, typename Done> void run(QObject* context, Work work, Done done)
    {
        using Result = std::invoke_result_t<Work&>;
        using Value = std::conditional_t<std::is_void_v<Result>, NoValue, Result>;
        m_pending->fetch_add(1);
        start([pending = m_pending, guard = QPointer<QObject>(context), work = std::move(work),
                  done = std::move(done)]() mutable {
            std::optional<JobOutcome<Value>> outcome;
            try {
                if constexpr (std::is_void_v<Result>) {
                    work();
                    outcome = JobOutcome<Value>::success(NoValue{});
                } else {
                    outcome = JobOutcome<Value>::success(work());
                }
            } catch (...) {
                outcome = JobOutcome<Value>::failure(std::current_exception());
            }
            // Counted until the outcome is handled or dropped, so that waiting for no
            // active job also waits for what the outcome does on the main thread.
            post(
                guard,
                [done = std::move(done), outcome = std::move(*outcome)]() mutable {
                    done(std::move(outcome));
                },
                [pending] { pending->fetch_sub(1); });
        });
    }

    // Jobs started whose outcome has not yet been handled on the main thread (or dropped
    // because its context is gone).
    int activeCount() const;

    // From any thread: queues `continuation` on the main thread's event loop, where it
    // runs only if `context` still exists then. Create the guard on the main thread.
    // `settled` runs on the main thread afterwards in every case, also when the context
    // is gone (or at once without an application).
    static void post(QPointer<QObject> context, std::function<void()> continuation,
        std::function<void()> settled = {});

private:
    void start(std::function<void()> job);

    QThreadPool* m_pool;
    // Shared with the jobs: a job left running when the pool is destroyed still settles.
    std::shared_ptr<std::atomic<int>> m_pending = std::make_shared<std::atomic<int>>(0);
};

} // namespace vocapel
