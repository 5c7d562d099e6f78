#pragma once

#include <QString>
#include <optional>

namespace vocapel::FailedRecordingGuidance {

inline QString message()
{
    return QStringLiteral("録音は履歴に残っています。履歴ページから再文字起こしできます");
}

// The guidance for a history record that failed and kept its recording; nothing for any
// other record. Works on any record type with optional `failed` and `audio` fields.
template <typename Record> std::optional<QString> hint(const Record* record)
{
    if (record && record->failed.value_or(false) && record->audio.has_value())
        return message();
    return std::nullopt;
}

template <typename Record> std::optional<QString> hint(const std::optional<Record>& record)
{
    return hint(record ? &*record : static_cast<const Record*>(nullptr));
}

} // namespace vocapel::FailedRecordingGuidance
