#pragma once

#include <QString>
#include <optional>

namespace vocapel::APIKeyStartupPolicy {

// The user-defaults flag set once the first-run key prompt has been shown.
inline QString promptShownDefaultsKey()
{
    return QStringLiteral("hasShownInitialAPIKeyPrompt");
}

// Every key read from the key store or ".env", typed by the user or about to be sent goes
// through this: surrounding white space and line breaks removed; none when nothing remains,
// and none when a control character is left inside (a line break or tab within a key could
// split the header that carries it into two).
std::optional<QString> normalized(const std::optional<QString>& key);

// A control character (C0, DEL, C1) anywhere in the key.
bool holdsControlCharacter(QStringView key);

// The first-run prompt is due only when neither provider has a key and it was never shown.
bool shouldPromptForInitialKey(bool hasGeminiKey, bool hasOpenAIKey, bool hasShownPrompt);

} // namespace vocapel::APIKeyStartupPolicy
