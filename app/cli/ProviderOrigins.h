#pragma once

#include <QProcessEnvironment>
#include <QUrl>

namespace vocapel {

// The origins (scheme, host and port) the program's AI clients talk to. The providers'
// public hosts unless the environment names others:
//   VOCAPEL_GEMINI_ORIGIN, VOCAPEL_GEMINI_LIVE_ORIGIN, VOCAPEL_OPENAI_ORIGIN
// (e.g. "http://127.0.0.1:8080"), as API SDKs take a base address, so that a whole run of
// the executable can be pointed at local stand-ins.
struct ProviderOrigins {
    QUrl gemini;
    QUrl geminiLive;
    QUrl openAI;

    static ProviderOrigins publicHosts();
    // An unset or empty variable keeps the public host. A value that is not an absolute
    // address with a host is ignored as well.
    static ProviderOrigins fromEnvironment(
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    bool operator==(const ProviderOrigins&) const = default;
};

} // namespace vocapel
