#include "WaveformHistory.h"

namespace vocapel {

QList<double> WaveformHistory::values() const
{
    QList<double> ordered;
    ordered.reserve(capacity);
    for (int i = 0; i < capacity; ++i)
        ordered.append(m_samples[(m_nextIndex + i) % capacity]);
    return ordered;
}

void WaveformHistory::append(double level)
{
    m_samples[m_nextIndex] = level;
    m_nextIndex = (m_nextIndex + 1) % capacity;
    m_count = qMin(m_count + 1, capacity);
}

bool WaveformHistory::isSilent(int last, double threshold) const
{
    if (last <= 0 || m_count < last)
        return false;
    for (int i = 1; i <= last; ++i) {
        if (!(m_samples[(m_nextIndex - i + capacity) % capacity] < threshold))
            return false;
    }
    return true;
}

} // namespace vocapel
