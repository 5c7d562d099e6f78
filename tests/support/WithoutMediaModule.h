#pragma once

#include "Audio/Encoding/MediaModule.h"
#include "FFmpegMediaCodecs.h"

#include "support/LogRecorder.h"

#include <QStringList>

namespace vocapel::test {

// While it lives, the process's MediaModule loads the module as the program does, from
// beside the executable, where a test program has none: every encode and decode meets a
// missing module. The loader's log lines are kept. Afterwards the linked code serves again.
class WithoutMediaModule {
public:
    WithoutMediaModule()
    {
        MediaModule::setLog(m_log.sink());
        MediaModule::useLinked(nullptr);
    }
    ~WithoutMediaModule()
    {
        MediaModule::useLinked(&linkedMediaCodecs());
        MediaModule::setLog(nullptr);
    }
    WithoutMediaModule(const WithoutMediaModule&) = delete;
    WithoutMediaModule& operator=(const WithoutMediaModule&) = delete;

    QStringList lines() const { return m_log.lines(); }

private:
    LogRecorder m_log;
};

} // namespace vocapel::test
