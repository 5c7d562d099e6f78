#pragma once

#include "History/DictionaryEntry.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace vocapel {

// The prompts the settings page can preview.
enum class PromptPreviewKind { formal, verbatim, edit };

// "formal", "verbatim", "edit".
QString toString(PromptPreviewKind kind);
// The sheet title of the preview.
QString title(PromptPreviewKind kind);

namespace PromptPreviewKinds {
inline constexpr std::array<PromptPreviewKind, 3> allCases{
    PromptPreviewKind::formal, PromptPreviewKind::verbatim, PromptPreviewKind::edit};
// Exact match of the raw text; other text gives no value.
std::optional<PromptPreviewKind> fromString(const QString& raw);
} // namespace PromptPreviewKinds

namespace PromptPreviewBuilder {

// The explanatory line of the preview sheet.
const QString& description();
// The placeholder standing for the selected text in the edit preview.
const QString& editPlaceholder();
// The prompt exactly as it would be sent with this dictionary and examples text.
QString build(
    PromptPreviewKind kind, const QList<DictionaryEntry>& dictionary, const QString& examples);

} // namespace PromptPreviewBuilder

} // namespace vocapel
