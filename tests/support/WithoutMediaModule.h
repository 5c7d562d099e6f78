#pragma once

#include "Audio/Encoding/MediaModule.h"
#include "FFmpegMediaCodecs.h"

#include <QStringList>
#include <mutex>

namespace vocapel::test {

// While it lives, the process's MediaModule loads the module as the program does, from
// beside the executable, where a test program has none: every encode and decode meets a
// missing module. The loader's log lines are kept. Afterwards the linked code serves again.
class WithoutMediaModule {
public:
    WithoutMediaModule()
    {
        MediaModule::setLog([this](const QString& line) {
            std::lock_guard guard(m_lock);
            m_lines.append(line);
        });
        MediaModule::useLinked(nullptr);
    }
    ~WithoutMediaModule()
    {
        MediaModule::useLinked(&linkedMediaCodecs());
        MediaModule::setLog(nullptr);
    }
    WithoutMediaModule(const WithoutMediaModule&) = delete;
    WithoutMediaModule& operator=(const WithoutMediaModule&) = delete;

    QStringList lines() const
    {
        std::lock_guard guard(m_lock);
        return m_lines;
    }

private:
    mutable std::mutex m_lock;
    QStringList m_lines;
};

} // namespace vocapel::test
