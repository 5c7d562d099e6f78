#pragma once

#include <QString>

namespace vocapel::test {

// While alive, a file system of a few hundred KiB (tmpfs) is mounted over `path`, which
// the test can fill to the last block: a full disk without touching the machine's.
// Mounting needs root, as on CI; `active()` is false otherwise and the test should skip.
class SmallDisk {
public:
    explicit SmallDisk(QString path, int kibibytes = 512);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool active() const { return m_active; }

    // Takes every free block, except `spareBlocks` of them, with a filler file. The
    // unused room in the last block of each existing file stays writable, so an append
    // can still write part of its bytes: the short write of a real full disk.
    void fill(int spareBlocks = 0);
    // Removes the filler.
    void release();
    // Mounts the file system again read-only, or writable; false when that failed.
    bool setReadOnly(bool readOnly);
    qint64 freeBytes() const;
    qint64 blockSize() const;

private:
    QString fillerPath(const char* name) const;

    QString m_path;
    bool m_active = false;
};

} // namespace vocapel::test
