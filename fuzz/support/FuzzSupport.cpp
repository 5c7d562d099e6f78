#include "FuzzSupport.h"

#include "Storage/DataStore.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace vocapel::fuzz {

void fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "FUZZ FINDING at %s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

void withoutExceptions(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "unexpected exception: %s\n", error.what());
        fail("no exception", __FILE__, __LINE__);
    } catch (...) {
        fail("no exception of an unknown type", __FILE__, __LINE__);
    }
}

uint8_t FuzzInput::takeByte()
{
    return m_position < m_size ? uint8_t(m_data[m_position++]) : 0;
}

int FuzzInput::takeNumber(int max)
{
    const int high = takeByte();
    const int low = takeByte();
    return ((high << 8) | low) % (max + 1);
}

QByteArray FuzzInput::takePart()
{
    const size_t start = m_position;
    while (m_position < m_size && m_data[m_position] != '\0')
        ++m_position;
    QByteArray part(m_data + start, qsizetype(m_position - start));
    if (m_position < m_size)
        ++m_position;
    return part;
}

QByteArray FuzzInput::rest()
{
    QByteArray bytes(m_data + m_position, qsizetype(m_size - m_position));
    m_position = m_size;
    return bytes;
}

QString mediaFileName(uint8_t choice)
{
    static const char* const extensions[]
        = {"wav", "m4a", "mp3", "ogg", "flac", "webm", "aac", "caf"};
    return QStringLiteral("input.") + QLatin1String(extensions[choice % std::size(extensions)]);
}

ScratchStore& ScratchStore::shared()
{
    static ScratchStore instance;
    return instance;
}

ScratchStore::ScratchStore()
{
    if (!m_directory.isValid())
        fail("a temporary directory", __FILE__, __LINE__);
    m_store = std::make_unique<DataStore>(m_directory.path(), nullptr);
}

void ScratchStore::clear()
{
    QDir directory(m_directory.path());
    for (const QString& name : directory.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(directory.filePath(name));
}

QString ScratchStore::path(const QString& name) const
{
    return QDir(m_directory.path()).filePath(name);
}

DataStore& ScratchStore::storeWith(const QString& name, const uint8_t* data, size_t size)
{
    clear();
    write(name, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return *m_store;
}

QUrl ScratchStore::mediaFile(FuzzInput& input)
{
    clear();
    const QString name = mediaFileName(input.takeByte());
    write(name, input.rest());
    return QUrl::fromLocalFile(path(name));
}

void ScratchStore::write(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("writing an input file", __FILE__, __LINE__);
}

} // namespace vocapel::fuzz
