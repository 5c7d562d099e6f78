#include "LevelMeter.h"

namespace vocapel {

LevelMeter::LevelMeter(QObject* parent)
    : QObject(parent)
{
}

void LevelMeter::append(float level)
{
    QList<float> next = m_levels;
    next.append(level);
    if (next.size() > capacity)
        next.remove(0, next.size() - capacity);
    // A full meter fed the same value it already shows ends up identical.
    if (next == m_levels)
        return;
    m_levels = std::move(next);
    emit levelsChanged();
}

void LevelMeter::reset()
{
    if (m_levels.isEmpty())
        return;
    m_levels.clear();
    emit levelsChanged();
}

} // namespace vocapel
