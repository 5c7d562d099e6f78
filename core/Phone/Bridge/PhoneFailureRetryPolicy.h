#pragma once

#include <QString>
#include <optional>

namespace vocapel::PhoneFailureRetryPolicy {

// Whether the phone app may offer to transcribe a failed recording again. `mode` is the
// recording mode's name ("dictate", "edit", ...); `kind` is a retry kind, after the OpenAI
// kinds have been mapped.
bool isRetryable(const std::optional<QString>& kind, const QString& mode, bool audioSaved);

} // namespace vocapel::PhoneFailureRetryPolicy
