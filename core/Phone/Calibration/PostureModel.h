#pragma once

#include <QJsonObject>
#include <QPointF>
#include <optional>

namespace vocapel {

// A least-squares fit of a tap's offset (dx, dy) on the key's normalised position (1, u, v),
// kept as running sums so learning and predicting cost the same whatever the number of
// taps. Old samples fade: at 200 samples every sum is halved.
struct PostureModel {
    // Predicted dx = ax + bx·u + cx·v, dy = ay + by·u + cy·v.
    struct Coefficients {
        double ax = 0, bx = 0, cx = 0;
        double ay = 0, by = 0, cy = 0;
        bool operator==(const Coefficients&) const = default;
    };

    double n = 0;
    double su = 0;
    double sv = 0;
    double suu = 0;
    double svv = 0;
    double suv = 0;
    double sx = 0;
    double sux = 0;
    double svx = 0;
    double sy = 0;
    double suy = 0;
    double svy = 0;

    // A non-finite sample is ignored.
    void add(double u, double v, double dx, double dy);
    // All zero for a system that cannot be solved.
    Coefficients coefficients() const;
    // None below ten samples; each component within ±24.
    std::optional<QPointF> predict(double u, double v) const;
    // The prediction of these coefficients, each component within ±24.
    static QPointF predict(const Coefficients& c, double u, double v);
    bool isFinite() const;
    // Every sum finite and `n` not negative.
    bool isValid() const { return isFinite() && n >= 0; }

    // Throws DecodingError when one of the twelve numbers is missing or not a number.
    static PostureModel fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    bool operator==(const PostureModel&) const = default;
};

} // namespace vocapel
