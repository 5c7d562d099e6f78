#include "Phone/Keyboard/FlickDirection.h"

#include <array>
#include <cmath>
#include <numbers>

namespace vocapel {

namespace {

constexpr std::array<const char*, 5> names{"center", "left", "up", "right", "down"};

} // namespace

QString FlickDirection::name() const
{
    return QString::fromLatin1(names[size_t(m_value)]);
}

std::optional<FlickDirection> FlickDirection::fromRawValue(int raw)
{
    if (raw < center || raw > down)
        return std::nullopt;
    return FlickDirection(Value(raw));
}

std::optional<FlickDirection> FlickDirection::fromName(const QString& name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == QLatin1String(names[i]))
            return FlickDirection(Value(i));
    }
    return std::nullopt;
}

QList<FlickDirection> FlickDirection::allCases()
{
    return {center, left, up, right, down};
}

double FlickThresholds::operator[](FlickDirection direction) const
{
    switch (direction) {
    case FlickDirection::up:
        return up;
    case FlickDirection::down:
        return down;
    case FlickDirection::left:
        return left;
    case FlickDirection::right:
        return right;
    case FlickDirection::center:
        break;
    }
    return 0;
}

FlickDirection FlickDirection::resolve(double dx, double dy, const FlickThresholds& thresholds)
{
    return resolve(dx, dy, thresholds, FlickBoundaries::standard());
}

FlickDirection FlickDirection::resolve(double dx, double dy, double threshold)
{
    return resolve(dx, dy, FlickThresholds(threshold));
}

FlickDirection FlickDirection::resolve(
    double dx, double dy, const FlickThresholds& thresholds, const FlickBoundaries& boundaries)
{
    double angle = std::fmod(std::atan2(dy, dx) * 180.0 / std::numbers::pi, 360.0);
    if (angle < 0)
        angle += 360.0;
    FlickDirection sector = up;
    if (angle >= boundaries.upRight || angle < boundaries.rightDown)
        sector = right;
    else if (angle < boundaries.downLeft)
        sector = down;
    else if (angle < boundaries.leftUp)
        sector = left;
    return std::hypot(dx, dy) >= thresholds[sector] ? sector : FlickDirection(center);
}

} // namespace vocapel
