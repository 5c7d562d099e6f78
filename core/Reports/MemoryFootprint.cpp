#include "Reports/MemoryFootprint.h"

#include "Foundation/TextSupport.h"

#include <cmath>

namespace vocapel::MemoryFootprint {

namespace {

constexpr quint64 mebibyte = 1'048'576;
constexpr quint64 gibibyte = 1'073'741'824;

} // namespace

QString format(quint64 bytes)
{
    if (bytes < gibibyte) {
        const double megabytes = std::round(double(bytes) / double(mebibyte));
        return TextSupport::formatFixed(megabytes, 0) + QStringLiteral(" MB");
    }
    return TextSupport::formatFixed(double(bytes) / double(gibibyte), 1) + QStringLiteral(" GB");
}

QString formatUptime(double seconds)
{
    if (std::isnan(seconds) || seconds < 0)
        seconds = 0;
    const qint64 minutes = qint64(seconds / 60);
    return QString::number(minutes / 60) + QStringLiteral("h")
        + QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0')) + QStringLiteral("m");
}

QString logLine(const MemoryFootprintSample& sample)
{
    return QStringLiteral("mem: footprint=") + format(sample.footprint) + QStringLiteral(" peak=")
        + format(sample.peakFootprint) + QStringLiteral(" malloc=")
        + format(sample.mallocSizeInUse);
}

} // namespace vocapel::MemoryFootprint
