#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace vocapel::test {
namespace {

// Writes until the file system refuses; returns the bytes written.
qint64 writeUntilFull(const QString& path, qint64 chunk, qint64 limit = -1)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return 0;
    const std::vector<char> bytes(size_t(chunk), 'f');
    qint64 total = 0;
    while (limit < 0 || total < limit) {
        const ssize_t n = ::write(fd, bytes.data(), size_t(chunk));
        if (n <= 0)
            break;
        total += n;
    }
    ::close(fd);
    return total;
}

} // namespace

SmallDisk::SmallDisk(QString path, int kibibytes)
    : m_path(std::move(path))
{
    QDir().mkpath(m_path);
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
    m_active = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs",
                   MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData())
        == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_active)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

QString SmallDisk::fillerPath(const char* name) const
{
    return m_path + QLatin1Char('/') + QLatin1String(name);
}

qint64 SmallDisk::freeBytes() const
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(m_path).constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

qint64 SmallDisk::blockSize() const
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(m_path).constData(), &info) != 0)
        return 4096;
    return qint64(info.f_frsize);
}

void SmallDisk::fill(int spareBlocks)
{
    const QString spare = fillerPath(".spare");
    if (spareBlocks > 0)
        writeUntilFull(spare, blockSize(), blockSize() * spareBlocks);
    const QString filler = fillerPath(".filler");
    writeUntilFull(filler, 64 * 1024);
    writeUntilFull(filler, 1); // the rest of the last block
    QFile::remove(spare);
}

void SmallDisk::release()
{
    QFile::remove(fillerPath(".filler"));
}

bool SmallDisk::setReadOnly(bool readOnly)
{
    if (!m_active)
        return false;
    const unsigned long flags
        = MS_REMOUNT | MS_NOSUID | MS_NODEV | MS_NOEXEC | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", flags, nullptr) == 0;
}

} // namespace vocapel::test
