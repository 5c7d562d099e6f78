#pragma once

#include <QString>

namespace vocapel::AppIdentity {

// The application's bundle identifier, a fixed reverse-domain text: the service of the
// API-key items in the keyring, the single-instance guard's name and the subsystem of
// system-log lines.
inline QString bundleIdentifier()
{
    return QStringLiteral("app.vocapel.Vocapel");
}

} // namespace vocapel::AppIdentity
