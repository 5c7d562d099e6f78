#include "PulseDefaultSinkMute.h"

#include <QByteArray>
#include <chrono>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

namespace vocapel::pulse {

namespace {

using Clock = std::chrono::steady_clock;
using Failure = SinkMuteResult::Failure;

// One connection to the server, driven by a private main loop in the caller's thread
// with a deadline, so no call can block past it.
class Session {
public:
    Session(const QString& server, int timeoutMs)
        : m_deadline(Clock::now() + std::chrono::milliseconds(timeoutMs))
        , m_loop(pa_mainloop_new())
    {
        if (!m_loop)
            return;
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Vocapel");
        if (!m_context)
            return;
        const QByteArray serverName = server.toUtf8();
        if (pa_context_connect(m_context, server.isEmpty() ? nullptr : serverName.constData(),
                PA_CONTEXT_NOAUTOSPAWN, nullptr)
            < 0) {
            m_error = pa_context_errno(m_context);
            return;
        }
        const bool settled = run([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        if (!settled) {
            m_error = PA_ERR_TIMEOUT;
        } else if (pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            m_error = pa_context_errno(m_context);
        } else {
            m_ready = true;
        }
    }

    ~Session()
    {
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_mainloop_free(m_loop);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ready() const { return m_ready; }
    pa_context* context() const { return m_context; }
    // The code to report when the connection could not be made.
    int connectionError() const { return m_error ? m_error : PA_ERR_CONNECTIONREFUSED; }

    // Runs the loop until `done` holds; false when the deadline passed first.
    template <typename Done> bool run(Done done)
    {
        while (!done()) {
            const auto left
                = std::chrono::duration_cast<std::chrono::microseconds>(m_deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            if (pa_mainloop_prepare(m_loop, static_cast<int>(left.count())) < 0
                || pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    // Waits for one operation; cancels it when the deadline passes, so its callback
    // never runs on a finished call's state. False on time-out or a dead connection.
    bool await(pa_operation* operation)
    {
        if (!operation)
            return false;
        const bool finished = run([&] {
            return pa_operation_get_state(operation) != PA_OPERATION_RUNNING
                || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context));
        });
        const bool done = finished && pa_operation_get_state(operation) == PA_OPERATION_DONE;
        if (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return done;
    }

    // The error of a failed operation: the context's, or time-out when it has none.
    int operationError() const
    {
        const int error = m_context ? pa_context_errno(m_context) : 0;
        return error ? error : PA_ERR_TIMEOUT;
    }

private:
    Clock::time_point m_deadline;
    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    int m_error = 0;
    bool m_ready = false;
};

struct DefaultSinkQuery {
    QByteArray name;
};

void onServerInfo(pa_context*, const pa_server_info* info, void* userdata)
{
    auto* query = static_cast<DefaultSinkQuery*>(userdata);
    if (info && info->default_sink_name)
        query->name = QByteArray(info->default_sink_name);
}

struct MuteQuery {
    bool found = false;
    bool muted = false;
    bool failed = false;
};

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    auto* query = static_cast<MuteQuery*>(userdata);
    if (eol < 0) {
        query->failed = true;
    } else if (eol == 0 && info) {
        query->found = true;
        query->muted = info->mute != 0;
    }
}

void onSuccess(pa_context*, int success, void* userdata)
{
    *static_cast<int*>(userdata) = success;
}

// Connects and names the default sink; on failure fills `result` and gives nothing.
QByteArray defaultSinkName(Session& session, SinkMuteResult& result)
{
    if (!session.ready()) {
        result = {Failure::defaultOutput, session.connectionError(), false};
        return {};
    }
    DefaultSinkQuery query;
    if (!session.await(pa_context_get_server_info(session.context(), onServerInfo, &query))) {
        result = {Failure::defaultOutput, session.operationError(), false};
        return {};
    }
    if (query.name.isEmpty())
        result = {Failure::defaultOutput, PA_ERR_NOENTITY, false};
    return query.name;
}

} // namespace

SinkMuteResult readDefaultSinkMute(const QString& server, int timeoutMs)
{
    Session session(server, timeoutMs);
    SinkMuteResult result;
    const QByteArray sink = defaultSinkName(session, result);
    if (sink.isEmpty())
        return result;
    MuteQuery query;
    if (!session.await(pa_context_get_sink_info_by_name(
            session.context(), sink.constData(), onSinkInfo, &query))
        || query.failed)
        return {Failure::readMute, session.operationError(), false};
    if (!query.found)
        return {Failure::readMute, PA_ERR_NOENTITY, false};
    return {Failure::none, 0, query.muted};
}

SinkMuteResult writeDefaultSinkMute(const QString& server, bool muted, int timeoutMs)
{
    Session session(server, timeoutMs);
    SinkMuteResult result;
    const QByteArray sink = defaultSinkName(session, result);
    if (sink.isEmpty())
        return result;
    int success = 0;
    if (!session.await(pa_context_set_sink_mute_by_name(
            session.context(), sink.constData(), muted ? 1 : 0, onSuccess, &success))
        || !success)
        return {Failure::writeMute, session.operationError(), false};
    return {Failure::none, 0, muted};
}

} // namespace vocapel::pulse

namespace vocapel {

PulseOutputMuteBackend::PulseOutputMuteBackend(QString server)
    : m_server(std::move(server))
{
}

OutputMuteResult PulseOutputMuteBackend::readMute()
{
    return pulse::readDefaultSinkMute(m_server, int(timeout.count()));
}

OutputMuteResult PulseOutputMuteBackend::writeMute(bool muted)
{
    return pulse::writeDefaultSinkMute(m_server, muted, int(timeout.count()));
}

} // namespace vocapel
