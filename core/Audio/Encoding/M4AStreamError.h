#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// Why the M4A encoded while recording cannot stand for the recording; the recording is
// then encoded again from its WAV.
class M4AStreamError : public LocalizedError {
public:
    enum class Kind {
        // More samples arrived than the recording's length limit allows.
        tooLong,
        // Audio that is not 16 kHz mono 16-bit PCM in whole samples.
        notRecorderAudio,
        // The finished recording is not the audio that was encoded while it ran.
        mismatch,
    };

    explicit M4AStreamError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    QString description() const override;

private:
    Kind m_kind;
};

} // namespace vocapel
