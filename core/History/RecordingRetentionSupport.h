#pragma once

#include <QString>
#include <optional>

namespace vocapel::RecordingRetentionSupport {

// "audio/m4a" or "audio/wav" by the extension of the file name or path (any case),
// nothing for any other extension.
std::optional<QString> mimeType(const QString& fileName);

// The custom prompt slot (0 to 4) of a history mode "custom1" ... "custom5"; nothing for
// every other mode.
std::optional<int> customPromptIndex(const std::optional<QString>& historyMode);

} // namespace vocapel::RecordingRetentionSupport
