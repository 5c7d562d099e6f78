#pragma once

#include <QString>
#include <QUrl>

namespace vocapel::ProviderWebPages {

// Public web pages of the AI vendors that messages and cards point the user to. The API
// origins the clients talk to are in ProviderEndpoints.h.

// The OpenAI developer platform, where API billing is managed (named in texts by host).
inline QString openAIPlatformHost()
{
    return QStringLiteral("platform.openai.com");
}

// The Gemini API's rate-limit documentation.
inline QUrl geminiRateLimits()
{
    return QUrl(QStringLiteral("https://ai.google.dev/gemini-api/docs/rate-limits"));
}

// Google's public service-status dashboard.
inline QUrl googleServiceStatus()
{
    return QUrl(QStringLiteral("https://status.cloud.google.com/"));
}

} // namespace vocapel::ProviderWebPages
