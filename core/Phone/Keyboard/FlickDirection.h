#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

class FlickDirection;

// The minimum travel of a flick in each direction, in touch points.
struct FlickThresholds {
    double up = 0;
    double down = 0;
    double left = 0;
    double right = 0;

    FlickThresholds() = default;
    FlickThresholds(double up, double down, double left, double right)
        : up(up)
        , down(down)
        , left(left)
        , right(right)
    {
    }
    // The same travel in all four directions.
    explicit FlickThresholds(double all)
        : FlickThresholds(all, all, all, all)
    {
    }

    // The threshold of a direction; the centre needs no travel.
    double operator[](FlickDirection direction) const;
    bool operator==(const FlickThresholds&) const = default;
};

// Angles in degrees (0 is right, 90 is down: y grows downward) of the borders between
// the four direction sectors.
struct FlickBoundaries {
    double upRight = 315;
    double rightDown = 45;
    double downLeft = 135;
    double leftUp = 225;

    static FlickBoundaries standard() { return {}; }
    bool operator==(const FlickBoundaries&) const = default;
};

// Where a touch went between touch-down and lift. The raw value is also the position of
// a direction's entry in every flick table, and the case name its text form.
class FlickDirection {
public:
    enum Value : int { center = 0, left = 1, up = 2, right = 3, down = 4 };

    constexpr FlickDirection(Value value = center)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }
    constexpr int rawValue() const { return m_value; }
    QString name() const;

    static std::optional<FlickDirection> fromRawValue(int raw);
    static std::optional<FlickDirection> fromName(const QString& name);
    static QList<FlickDirection> allCases();

    static FlickDirection resolve(double dx, double dy, const FlickThresholds& thresholds);
    static FlickDirection resolve(double dx, double dy, double threshold);
    static FlickDirection resolve(
        double dx, double dy, const FlickThresholds& thresholds, const FlickBoundaries& boundaries);

private:
    Value m_value;
};

} // namespace vocapel
