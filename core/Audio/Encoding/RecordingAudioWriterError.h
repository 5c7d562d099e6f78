#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// Why a WAV recording could not be turned into an M4A file before any audio was copied.
class RecordingAudioWriterError : public LocalizedError {
public:
    enum class Kind { input, output, bufferAllocationFailed };

    static RecordingAudioWriterError input(QString reason)
    {
        return RecordingAudioWriterError(Kind::input, std::move(reason));
    }
    static RecordingAudioWriterError output(QString reason)
    {
        return RecordingAudioWriterError(Kind::output, std::move(reason));
    }
    static RecordingAudioWriterError bufferAllocationFailed()
    {
        return RecordingAudioWriterError(Kind::bufferAllocationFailed, {});
    }

    Kind kind() const { return m_kind; }
    // The media library's text; empty for `bufferAllocationFailed`.
    const QString& reason() const { return m_reason; }
    QString description() const override;

private:
    RecordingAudioWriterError(Kind kind, QString reason)
        : m_kind(kind)
        , m_reason(std::move(reason))
    {
    }

    Kind m_kind;
    QString m_reason;
};

} // namespace vocapel
