#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A WAV header field cannot hold the value asked for (the recording is too long, or the
// rate or channel count is out of range).
class WavEncodingError : public LocalizedError {
public:
    QString description() const override
    {
        return QStringLiteral("録音が大きすぎるため WAV に書き出せません");
    }
};

} // namespace vocapel
