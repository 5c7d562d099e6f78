#include "FileTranscriptionMode.h"

#include "Dictation/RecordingMode.h"
#include "Settings/CustomPromptConfig.h"

namespace vocapel {

QList<FileTranscriptionMode> FileTranscriptionMode::allOptions()
{
    QList<FileTranscriptionMode> options{standard()};
    for (int slot = 0; slot < CustomPromptConfig::slotCount; ++slot)
        options.append(custom(slot));
    return options;
}

QString FileTranscriptionMode::id() const
{
    if (kind == Kind::standard)
        return QStringLiteral("standard");
    return QStringLiteral("custom") + QString::number(slot + 1);
}

QString FileTranscriptionMode::title() const
{
    if (kind == Kind::standard)
        return QStringLiteral("標準");
    return QStringLiteral("カスタム") + QString::number(slot + 1);
}

std::optional<QString> FileTranscriptionMode::historyMode() const
{
    if (kind == Kind::standard)
        return std::nullopt;
    return RecordingMode::custom(slot).historyMode();
}

} // namespace vocapel
