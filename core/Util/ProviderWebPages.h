#pragma once

#include <QString>
#include <QUrl>

namespace vocapel::ProviderWebPages {

// Public web pages outside the program that messages, cards and screens point the user to:
// the AI vendors' pages and our own web site. The API origins the clients talk to are in
// ProviderEndpoints.h.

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

// Our own web site, which carries the privacy policy.
inline QString makerHost()
{
    return QStringLiteral("vocapel.app");
}

} // namespace vocapel::ProviderWebPages
