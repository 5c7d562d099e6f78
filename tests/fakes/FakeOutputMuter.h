#pragma once

#include "Audio/OutputMuting.h"

#include <QStringList>
#include <stdexcept>

namespace vocapel::test {

// The default output's mute in memory. Logs "read", "mute" and "unmute"; either call can
// be made to fail.
class FakeOutputMuter final : public OutputMuting {
public:
    bool isDefaultOutputMuted() override
    {
        calls.append(QStringLiteral("read"));
        if (failReads)
            throw std::runtime_error("read refused");
        return muted;
    }
    void setDefaultOutputMuted(bool value) override
    {
        calls.append(value ? QStringLiteral("mute") : QStringLiteral("unmute"));
        if (failWrites)
            throw std::runtime_error("write refused");
        muted = value;
    }

    bool muted = false;
    bool failReads = false;
    bool failWrites = false;
    QStringList calls;
};

} // namespace vocapel::test
