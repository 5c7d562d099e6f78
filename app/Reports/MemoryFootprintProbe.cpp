#include "Reports/MemoryFootprintProbe.h"

#include <QFile>
#include <QList>

#include <malloc.h>

namespace vocapel::MemoryFootprint {

namespace {

// The value of a "Name:   1234 kB" line, in bytes.
std::optional<quint64> kilobytesField(const QByteArray& status, const QByteArray& name)
{
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const quint64 value = parts.value(0).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        return value * 1024;
    }
    return std::nullopt;
}

} // namespace

std::optional<MemoryFootprintSample> current()
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray status = file.readAll();
    const std::optional<quint64> resident = kilobytesField(status, "VmRSS");
    if (!resident)
        return std::nullopt;
    MemoryFootprintSample sample;
    sample.footprint = *resident;
    const quint64 peak = kilobytesField(status, "VmHWM").value_or(0);
    sample.peakFootprint = peak == 0 ? sample.footprint : peak;
    const struct mallinfo2 info = mallinfo2();
    // Blocks served by mmap count as in use and allocated too.
    sample.mallocSizeInUse = info.uordblks + info.hblkhd;
    sample.mallocSizeAllocated = info.arena + info.hblkhd;
    return sample;
}

} // namespace vocapel::MemoryFootprint
