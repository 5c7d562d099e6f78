#pragma once

#include <QList>
#include <QObject>

namespace vocapel {

// The most recent input levels (oldest first) behind the floating bar's waveform.
// Written on the main thread only.
class LevelMeter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<float> levels READ levels NOTIFY levelsChanged)

public:
    static constexpr qsizetype capacity = 48;

    explicit LevelMeter(QObject* parent = nullptr);

    const QList<float>& levels() const { return m_levels; }

    // Appends a level, keeping only the last `capacity` values.
    void append(float level);
    void reset();

signals:
    // Emitted only when `levels` really changed.
    void levelsChanged();

private:
    QList<float> m_levels;
};

} // namespace vocapel
