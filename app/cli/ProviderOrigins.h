#pragma once

#include "Foundation/LocalizedError.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>

namespace vocapel {

// The origins (scheme, host and port) the program's AI clients talk to. The providers'
// public hosts unless the environment names others:
//   VOCAPEL_GEMINI_ORIGIN, VOCAPEL_GEMINI_LIVE_ORIGIN, VOCAPEL_OPENAI_ORIGIN
// (e.g. "http://127.0.0.1:8080"), as API SDKs take a base address, so that a whole run of
// the executable can be pointed at local stand-ins.
struct ProviderOrigins {
    // A variable that is set but names no usable origin. Falling back to the public host
    // would send the real key and the recording to the provider while the user believes a
    // local stand-in answers, so the run stops instead.
    class UnusableOrigin : public LocalizedError {
    public:
        UnusableOrigin(QString variable, QStringList schemes);
        const QString& variable() const { return m_variable; }
        // Names the variable and the expected form, never the value (it may hold a password).
        QString description() const override;

    private:
        QString m_variable;
        QStringList m_schemes;
    };

    QUrl gemini;
    QUrl geminiLive;
    QUrl openAI;

    static ProviderOrigins publicHosts();
    // An unset or empty variable keeps the public host. Any other value must be an origin:
    // a scheme the client speaks (http or https; ws or wss for the live service), a host, an
    // optional port and nothing else. Throws UnusableOrigin for the first one that is not.
    static ProviderOrigins fromEnvironment(
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    bool operator==(const ProviderOrigins&) const = default;
};

} // namespace vocapel
