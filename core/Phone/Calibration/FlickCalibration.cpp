#include "FlickCalibration.h"

#include "Phone/Calibration/CalibrationEntries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vocapel {

using namespace Qt::StringLiterals;

namespace {

constexpr CalibrationEntries::Layout storedLayout{u"vx", u"vy", FlickCalibration::distanceStore};

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// Into 0 ≤ angle < 360.
double wrapped(double angle)
{
    double result = std::fmod(angle, 360);
    if (result < 0)
        result += 360;
    return result >= 360 ? 0 : result;
}

double standardAngle(FlickDirection direction)
{
    switch (direction) {
    case FlickDirection::left:
        return 180;
    case FlickDirection::up:
        return 270;
    case FlickDirection::down:
        return 90;
    case FlickDirection::center:
    case FlickDirection::right:
        break;
    }
    return 0;
}

// The border between two mean angles: halfway along the shorter turn from `a` to `b`, held
// within boundaryMax of the standard border `s`.
double bisector(double a, double b, double s)
{
    const double turn = wrapped(b - a + 180) - 180;
    const double middle = wrapped(a + turn / 2);
    const double shift = wrapped(middle - s + 180) - 180;
    return s + std::clamp(shift, -FlickCalibration::boundaryMax, FlickCalibration::boundaryMax);
}

FlickCalibration fromEntries(
    const std::optional<QHash<QString, CalibrationEntries::Entry>>& entries)
{
    FlickCalibration calibration;
    if (entries) {
        for (auto it = entries->begin(); it != entries->end(); ++it)
            calibration.keys.insert(it.key(), {it->x, it->y, it->count});
    }
    return calibration;
}

} // namespace

QString FlickCalibration::key(KeyboardLayout::Layer layer, bool landscape,
    KeyboardSettings::Align align, std::optional<int> row, std::optional<int> col,
    FlickDirection direction)
{
    const QString place = row && col ? u"%1/%2"_s.arg(*row).arg(*col) : u"all"_s;
    return u"%1/%2/%3/%4/%5"_s.arg(
        toString(layer), landscape ? u"横"_s : u"縦"_s, toString(align), place, direction.name());
}

void FlickCalibration::record(const QString& key, QPointF sample)
{
    if (!std::isfinite(sample.x()) || !std::isfinite(sample.y()))
        return;
    const Vector stored = keys.value(key);
    CalibrationEntries::Entry entry{stored.vx, stored.vy, stored.count};
    CalibrationEntries::learn(entry, sample, distanceStore);
    keys.insert(key, Vector{entry.x, entry.y, entry.count});
}

FlickCalibration::Vector FlickCalibration::vector(const QString& key) const
{
    return keys.value(key);
}

double FlickCalibration::meanAngle(const QString& key, FlickDirection direction) const
{
    const Vector learned = vector(key);
    if (learned.count < learnMinCount)
        return standardAngle(direction);
    return wrapped(degrees(std::atan2(learned.vy, learned.vx)));
}

double FlickCalibration::axisDegrees(double vx, double vy, FlickDirection direction)
{
    switch (direction) {
    case FlickDirection::center:
        return 0;
    case FlickDirection::left:
    case FlickDirection::right:
        return degrees(std::atan2(vy, std::abs(vx)));
    case FlickDirection::up:
    case FlickDirection::down:
        break;
    }
    return degrees(std::atan2(vx, std::abs(vy)));
}

double FlickCalibration::threshold(const QString& key, double base) const
{
    const Vector learned = vector(key);
    if (learned.count < learnMinCount)
        return base;
    const double t = std::max(std::hypot(learned.vx, learned.vy) * learnRatio, thresholdMin);
    return t < base ? t : base;
}

FlickThresholds FlickCalibration::thresholds(
    const QString& prefix, double base, const FlickCalibration& calibration)
{
    const auto of = [&](FlickDirection direction) {
        return calibration.threshold(prefix + u"/all/"_s + direction.name(), base);
    };
    return FlickThresholds(of(FlickDirection::up), of(FlickDirection::down),
        of(FlickDirection::left), of(FlickDirection::right));
}

FlickBoundaries FlickCalibration::boundaries(
    const QString& key, const QString& fallbackPrefix) const
{
    const FlickDirection directions[]
        = {FlickDirection::up, FlickDirection::right, FlickDirection::down, FlickDirection::left};
    const bool ownData = std::any_of(std::begin(directions), std::end(directions),
        [&](FlickDirection d) { return vector(key + u'/' + d.name()).count > 0; });
    const QString& prefix = ownData ? key : fallbackPrefix;
    const auto angle = [&](FlickDirection d) { return meanAngle(prefix + u'/' + d.name(), d); };
    const double up = angle(FlickDirection::up);
    const double right = angle(FlickDirection::right);
    const double down = angle(FlickDirection::down);
    const double left = angle(FlickDirection::left);
    FlickBoundaries result;
    result.upRight = bisector(up, right, 315);
    result.rightDown = bisector(right, down, 45);
    result.downLeft = bisector(down, left, 135);
    result.leftUp = bisector(left, up, 225);
    return result;
}

FlickBoundaries FlickCalibration::boundaries(
    const QString& key, const QString& fallbackPrefix, const FlickCalibration& calibration)
{
    return calibration.boundaries(key, fallbackPrefix);
}

void FlickCalibration::removeKeys(const QString& prefix)
{
    CalibrationEntries::removeKeys(keys, prefix);
}

FlickCalibration FlickCalibration::decode(const std::optional<QByteArray>& bytes)
{
    return fromEntries(CalibrationEntries::read(bytes, storedLayout));
}

FlickCalibration FlickCalibration::fromJson(const QJsonObject& document)
{
    return fromEntries(CalibrationEntries::read(document, storedLayout));
}

QByteArray FlickCalibration::encode() const
{
    QHash<QString, CalibrationEntries::Entry> entries;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        entries.insert(it.key(), {it->vx, it->vy, it->count});
    return CalibrationEntries::write(entries, storedLayout);
}

QPointF FlickLiftTrim::displacement(
    const QList<FlickSample>& samples, double liftTime, double ignore)
{
    if (samples.isEmpty())
        return {0, 0};
    const FlickSample& origin = samples.first();
    const FlickSample* end = &samples.last();
    if (ignore != 0) {
        const double cutoff = liftTime - ignore;
        const auto found = std::find_if(samples.crbegin(), samples.crend(),
            [cutoff](const FlickSample& sample) { return sample.t <= cutoff; });
        if (found == samples.crend())
            return {0, 0};
        end = &*found;
    }
    return {end->x - origin.x, end->y - origin.y};
}

} // namespace vocapel
