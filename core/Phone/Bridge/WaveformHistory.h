#pragma once

#include <QList>
#include <array>

namespace vocapel {

// The newest 48 input levels, for a waveform display and a silence test.
class WaveformHistory {
public:
    static constexpr int capacity = 48;

    WaveformHistory() = default;

    // Always 48 levels, oldest first; slots not written since the last reset are zeros.
    QList<double> values() const;
    void append(double level);
    // The newest `last` levels are all strictly below `threshold`; false when fewer than
    // that many were appended.
    bool isSilent(int last, double threshold) const;
    void reset() { *this = WaveformHistory(); }

    bool operator==(const WaveformHistory&) const = default;

private:
    std::array<double, capacity> m_samples{};
    int m_nextIndex = 0;
    int m_count = 0;
};

} // namespace vocapel
