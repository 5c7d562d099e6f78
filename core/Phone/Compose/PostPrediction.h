#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel::PostPrediction {

// The predictions worth showing after a commit: non-empty, single-line, not the committed
// text, each once, at most `max`, in their order.
QStringList filtered(const QStringList& predictions, const QString& committed, int max);
// Whether the text before the cursor still ends with what was inserted last.
bool stillValid(const std::optional<QString>& contextBefore, const QString& lastInserted);

} // namespace vocapel::PostPrediction
