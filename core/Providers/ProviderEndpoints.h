#pragma once

#include <QUrl>

namespace vocapel::ProviderEndpoints {

// The providers' public origins (scheme, host and port). Clients take an `origin`
// parameter defaulting to these and append their fixed paths.
inline QUrl gemini()
{
    return QUrl(QStringLiteral("https://generativelanguage.googleapis.com"));
}
inline QUrl geminiLive()
{
    return QUrl(QStringLiteral("wss://generativelanguage.googleapis.com"));
}
inline QUrl openAI()
{
    return QUrl(QStringLiteral("https://api.openai.com"));
}

} // namespace vocapel::ProviderEndpoints
