#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace vocapel {
class DataStore;
}

namespace vocapel::fuzz {

// Stops the run with a message; libFuzzer then keeps the input as a finding.
[[noreturn]] void fail(const char* what, const char* file, int line);

// Runs `body`; an exception it was not expected to let through is a finding.
void withoutExceptions(const std::function<void()>& body);

// The bytes of one fuzzer call, taken apart front to back.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size)
        : m_data(reinterpret_cast<const char*>(data))
        , m_size(size)
    {
    }

    // The next byte, or 0 when none is left.
    uint8_t takeByte();
    // A number from the next two bytes, at most `max`.
    int takeNumber(int max);
    // The bytes up to the next NUL (dropped) or the end.
    QByteArray takePart();
    QByteArray rest();

private:
    const char* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// A file name with one of the extensions the media library may take as a hint.
QString mediaFileName(uint8_t choice);

// A data store on a temporary directory that lives as long as the fuzzing process. Each
// call starts from an empty directory, so one input never sees another's files.
class ScratchStore {
public:
    static ScratchStore& shared();

    DataStore& store() { return *m_store; }
    // Removes every file of the directory.
    void clear();
    void write(const QString& name, const QByteArray& bytes);
    QString path(const QString& name) const;
    // The store after clear(), with `name` holding the input's bytes.
    DataStore& storeWith(const QString& name, const uint8_t* data, size_t size);
    // After clear(), a file of the rest of the input, named with the extension its next
    // byte chooses (mediaFileName).
    QUrl mediaFile(FuzzInput& input);

private:
    ScratchStore();

    QTemporaryDir m_directory;
    std::unique_ptr<DataStore> m_store;
};

} // namespace vocapel::fuzz

#define FUZZ_EXPECT(condition)                                                                     \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::vocapel::fuzz::fail(#condition, __FILE__, __LINE__);                                 \
    } while (false)
