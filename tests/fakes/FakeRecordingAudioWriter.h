#pragma once

#include "Services/RecordingAudioWriting.h"

#include <QFile>
#include <stdexcept>

namespace vocapel::test {

// Writes a marker instead of AAC, or fails after leaving a partial file behind.
class FakeRecordingAudioWriter : public RecordingAudioWriting {
public:
    bool fail = false;
    int calls = 0;

    void writeM4A(const QByteArray& wavData, const QUrl& to) override
    {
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
};

} // namespace vocapel::test
