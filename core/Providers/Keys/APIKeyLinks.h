#pragma once

#include <QString>
#include <QUrl>

// The vendors' pages where a user issues an API key or reads the prices.
namespace vocapel::APIKeyLinks {

// The Gemini key-issue page (AI Studio).
const QString& issuePageURLString();
const QUrl& issuePageURL();
// The same address without its scheme, as visible link text.
const QString& issuePageDisplay();

// The OpenAI key-issue page (developer platform).
const QString& openAIIssuePageURLString();
const QUrl& openAIIssuePageURL();
const QString& openAIIssuePageDisplay();

const QUrl& openAIPricingURL();

// The home banner's link text: the Gemini display address + " で発行".
const QString& bannerLabel();
// The settings page's link text.
const QString& settingsLabel();

} // namespace vocapel::APIKeyLinks
