#pragma once

#include "Audio/Encoding/RecordingAudioWriting.h"
#include "fakes/CallGate.h"

#include <QFile>
#include <atomic>
#include <stdexcept>

namespace vocapel::test {

// Writes a marker instead of AAC, or fails after leaving a partial file behind.
class FakeRecordingAudioWriter : public RecordingAudioWriting {
public:
    bool fail = false;
    int calls = 0;

    // Writes block from now on until open().
    void hold() { m_gate.hold(); }
    void open() { m_gate.open(); }
    // Writes begun, held ones included.
    int started() const { return m_started; }

    void writeM4A(const QByteArray& wavData, const QUrl& to) override
    {
        ++m_started;
        m_gate.pass();
        ++calls;
        QFile file(to.toLocalFile());
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot open");
        if (fail) {
            file.write("partial");
            throw std::runtime_error("conversion failed");
        }
        file.write("M4A:" + wavData);
    }

private:
    std::atomic<int> m_started = 0;
    CallGate m_gate;
};

} // namespace vocapel::test
