#pragma once

#include "Phone/Gestures/KeyboardSettings.h"
#include "Phone/Keyboard/FlickDirection.h"
#include "Phone/Keyboard/KeyboardLayer.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

namespace vocapel {

// How the user flicks: a running mean of the flick vector (points, y downward) per key and
// direction ("kana/縦/center/1/2/up", or "kana/縦/center/all/up" for the whole layout,
// optionally bound to a posture profile as "p0/..."). It lowers the flick thresholds for
// short flicks and turns the direction sectors towards the user's angles.
class FlickCalibration {
public:
    struct Vector {
        double vx = 0;
        double vy = 0;
        // At most 1000.
        int count = 0;
        bool operator==(const Vector&) const = default;
    };

    // Share of the mean flick length used as the learned threshold.
    static constexpr double learnRatio = 0.5;
    static constexpr double thresholdMin = 10;
    // Samples a vector needs before it is used.
    static constexpr int learnMinCount = 5;
    // Bound of each stored component.
    static constexpr double distanceStore = 120;
    // Most a learned sector border moves from the standard, in degrees.
    static constexpr double boundaryMax = 20;

    QHash<QString, Vector> keys;

    // Without a row or a column the path is the layout-wide "all" path of the direction.
    static QString key(KeyboardLayout::Layer layer, bool landscape, KeyboardSettings::Align align,
        std::optional<int> row, std::optional<int> col, FlickDirection direction);

    // A sample with a non-finite component is ignored.
    void record(const QString& key, QPointF sample);
    // Zeros when absent.
    Vector vector(const QString& key) const;
    // Degrees in 0...360 (0 right, 90 down); the direction's standard angle until the path
    // has five samples.
    double meanAngle(const QString& key, FlickDirection direction) const;
    // The signed angle between the vector and the direction's own axis.
    static double axisDegrees(double vx, double vy, FlickDirection direction);
    // Half the mean flick length, at least 10, but never above `base`.
    double threshold(const QString& key, double base) const;
    // The thresholds of the layout-wide paths under `prefix` ("kana/縦/center").
    static FlickThresholds thresholds(
        const QString& prefix, double base, const FlickCalibration& calibration);
    // Borders halfway between the mean angles of the key (a path without direction), or of
    // `fallbackPrefix` when the key has learned nothing, each within 20° of the standard.
    FlickBoundaries boundaries(const QString& key, const QString& fallbackPrefix) const;
    static FlickBoundaries boundaries(
        const QString& key, const QString& fallbackPrefix, const FlickCalibration& calibration);
    void removeKeys(const QString& prefix);

    // A damaged, foreign or out-of-range document gives an empty calibration.
    static FlickCalibration decode(const std::optional<QByteArray>& bytes);
    static FlickCalibration fromJson(const QJsonObject& document);
    // Throws EncodingError for a vector that is not finite.
    QByteArray encode() const;

    bool operator==(const FlickCalibration&) const = default;
};

// One touch sample: seconds and points.
struct FlickSample {
    double t = 0;
    double x = 0;
    double y = 0;
    bool operator==(const FlickSample&) const = default;
};

namespace FlickLiftTrim {

// From the first sample to the last one at least `ignore` seconds before the lift (the last
// sample when `ignore` is 0); (0, 0) without such a sample.
QPointF displacement(const QList<FlickSample>& samples, double liftTime, double ignore);

} // namespace FlickLiftTrim

} // namespace vocapel
