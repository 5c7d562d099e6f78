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

// Google AI Studio, where a Gemini key is issued and its project's billing is set up.
inline QString googleAIStudioHost()
{
    return QStringLiteral("aistudio.google.com");
}

// Google AI Studio's usage page, from which billing is set up for the key's project.
inline QUrl googleAIStudioUsage()
{
    return QUrl(QStringLiteral("https://") + googleAIStudioHost() + QStringLiteral("/usage"));
}

// Google AI Studio's status page for the Gemini API.
inline QUrl googleAIStudioStatus()
{
    return QUrl(QStringLiteral("https://") + googleAIStudioHost() + QStringLiteral("/status"));
}

// The Gemini API's rate-limit documentation.
inline QUrl geminiRateLimits()
{
    return QUrl(QStringLiteral("https://ai.google.dev/gemini-api/docs/rate-limits"));
}

// The Gemini API's price list, in Japanese.
inline QUrl geminiPricing()
{
    return QUrl(QStringLiteral("https://ai.google.dev/gemini-api/docs/pricing?hl=ja"));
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
