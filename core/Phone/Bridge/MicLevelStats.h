#pragma once

#include <QList>
#include <QString>

namespace vocapel {

// The input levels of one recording, and the kind of audio input they came from. It grows
// for as long as levels are added.
class MicLevelStats {
public:
    MicLevelStats() = default;

    // "builtin", "bluetooth", "bluetoothLE", "wired", "usb" for the audio route's port type
    // names (compared exactly), "other" for anything else.
    static QString kind(const QString& portType);

    void add(double level);

    qint64 count() const { return m_count; }
    // The smallest level added; 0 before the first.
    double min() const { return m_min; }
    double sum() const { return m_sum; }
    double mean() const;
    // The share of levels strictly below `threshold`; 0 without levels.
    double quietRatio(double threshold) const;

private:
    qint64 m_count = 0;
    double m_min = 0;
    double m_sum = 0;
    QList<double> m_levels;
};

} // namespace vocapel
