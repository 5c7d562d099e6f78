#include "MicLevelStats.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vocapel {

QString MicLevelStats::kind(const QString& portType)
{
    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 5> kinds{{
        {u"MicrophoneBuiltIn", u"builtin"},
        {u"BluetoothHFP", u"bluetooth"},
        {u"BluetoothLE", u"bluetoothLE"},
        {u"MicrophoneWired", u"wired"},
        {u"USBAudio", u"usb"},
    }};
    for (const auto& [port, name] : kinds) {
        if (portType == QStringView(port.data(), qsizetype(port.size())))
            return QString::fromUtf16(name.data(), qsizetype(name.size()));
    }
    return QStringLiteral("other");
}

void MicLevelStats::add(double level)
{
    // A NaN level never lowers the minimum.
    if (m_count == 0 || level < m_min)
        m_min = level;
    ++m_count;
    m_sum += level;
    m_levels.append(level);
}

double MicLevelStats::mean() const
{
    return m_count == 0 ? 0 : m_sum / double(m_count);
}

double MicLevelStats::quietRatio(double threshold) const
{
    if (m_count <= 0)
        return 0;
    const auto quiet = std::count_if(m_levels.cbegin(), m_levels.cend(),
        [threshold](double level) { return level < threshold; });
    return double(quiet) / double(m_count);
}

} // namespace vocapel
