#pragma once

#include <QString>
#include <functional>
#include <stop_token>
#include <utility>

namespace vocapel {

// What one AI request needs besides its inputs: a label and the audio length for the log
// lines, the sink those lines go to, and a way to cancel the request's automatic retry.
struct GeminiGenerateContext {
    // Receives each log line; called from the requesting thread, so it must accept calls
    // from any thread. May be empty: then nothing is logged.
    using LogSink = std::function<void(const QString&)>;

    // The operation's label in the log lines (a recording mode's log name, "file",
    // "quota-probe", ...).
    QString mode;
    // The length of the audio in seconds (0 for requests without audio).
    double audioSeconds = 0;
    LogSink log;
    // A stop request ends the wait before an automatic retry; the request then fails with
    // the error of the attempt that was to be retried.
    std::stop_token stopToken;

    GeminiGenerateContext() = default;
    GeminiGenerateContext(
        QString mode, double audioSeconds, LogSink log = {}, std::stop_token stopToken = {})
        : mode(std::move(mode))
        , audioSeconds(audioSeconds)
        , log(std::move(log))
        , stopToken(std::move(stopToken))
    {
    }

    void write(const QString& line) const
    {
        if (log)
            log(line);
    }
};

} // namespace vocapel
