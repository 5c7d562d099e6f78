#pragma once

#include "Audio/AudioFileFormat.h"
#include "Dictation/FileTranscriptionMode.h"
#include "History/DictionaryEntry.h"
#include "Settings/AppConfig.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace vocapel::FileTranscriptionPolicy {

// 15 MiB; a file of exactly this size is accepted.
constexpr qint64 maximumFileSize = 15 * 1024 * 1024;

// The format named by the URL's path extension.
std::optional<AudioFileFormat> format(const QUrl& url);

// Why a file cannot be sent: a missing key first, then a size above the limit.
std::optional<QString> startError(bool hasAPIKey, qint64 fileSize);

// The prompt sent with the file: the formal dictation prompt (with the learned examples)
// for standard, the slot's custom prompt (no examples) for a custom mode.
QString prompt(const FileTranscriptionMode& mode, const AppConfig& config,
    const QList<DictionaryEntry>& dictionary, const QString& examples);

} // namespace vocapel::FileTranscriptionPolicy
