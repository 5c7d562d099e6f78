#pragma once

#include <QString>
#include <QtGlobal>

namespace vocapel {

// The process's memory use, in bytes.
struct MemoryFootprintSample {
    quint64 footprint = 0;
    // The highest footprint of the process's lifetime.
    quint64 peakFootprint = 0;
    quint64 mallocSizeInUse = 0;
    quint64 mallocSizeAllocated = 0;
    bool operator==(const MemoryFootprintSample&) const = default;
};

} // namespace vocapel

// The texts of the memory log lines. Taking a sample is the application's
// (MemoryFootprint::current in app/Util/MemoryFootprintProbe.h).
namespace vocapel::MemoryFootprint {

// "512 MB" below 1 GiB (whole MiB, halves away from zero), "1.5 GB" from there.
QString format(quint64 bytes);

// "3h07m": whole hours, then minutes; negative or NaN seconds count as 0.
QString formatUptime(double seconds);

// "mem: footprint=… peak=… malloc=…".
QString logLine(const MemoryFootprintSample& sample);

} // namespace vocapel::MemoryFootprint
