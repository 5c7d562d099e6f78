#pragma once

#include "Phone/Gestures/KeyboardSettings.h"
#include "Phone/Keyboard/KeySpec.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

namespace vocapel {

// Where the user's taps really land on each character key of the kana keyboard, relative
// to the key's centre, learned per key path ("kana/縦/center/1/2", optionally bound to a
// posture profile as "p0/kana/縦/center/1/2"). Hit testing shifts each key by its offset.
class TapCalibration {
public:
    // Touch minus key centre, in key-frame units; always finite, within ±24, and
    // `count` within 0...1000.
    struct Offset {
        double dx = 0;
        double dy = 0;
        int count = 0;
        bool operator==(const Offset&) const = default;
    };

    // A tap whose fate is not decided yet. `key` is a plain path; `u`, `v` are for the
    // caller's posture learning.
    struct PendingTap {
        QString key;
        QPointF point;
        double time = 0;
        QPointF center;
        double u = 0;
        double v = 0;
    };

    // What followed the pending tap.
    struct NextEvent {
        enum class Kind {
            // The tap's character was deleted at `deletedAt`, then the key `key` with
            // centre `center` was typed.
            correction,
            deleteKey,
            other,
        };
        Kind kind = Kind::other;
        QString key;
        QPointF center;
        double deletedAt = 0;

        static NextEvent correction(const QString& key, QPointF center, double deletedAt)
        {
            return {Kind::correction, key, center, deletedAt};
        }
        static NextEvent deletion() { return {Kind::deleteKey, {}, {}, 0}; }
        static NextEvent other() { return {Kind::other, {}, {}, 0}; }
    };

    // The verdict on a tap.
    struct Learn {
        enum class Kind {
            keep, // learn `sample` for the tap's own key
            correct, // learn `sample` for the key `to`, `weight` times
            drop,
        };
        Kind kind = Kind::drop;
        QPointF sample;
        QString to;
        int weight = 0;

        static Learn keep(QPointF sample) { return {Kind::keep, sample, {}, 0}; }
        static Learn correct(const QString& to, QPointF sample, int weight)
        {
            return {Kind::correct, sample, to, weight};
        }
        static Learn drop() { return {}; }
        bool operator==(const Learn&) const = default;
    };

    // One key on screen.
    struct KeyFrame {
        QString key;
        QRectF frame;
    };

    using Fallback = std::function<QPointF(const QString& key)>;

    // The lowest learning rate.
    static constexpr double offsetAlpha = 0.15;
    // The bound of a stored offset component.
    static constexpr double storeMax = 24;
    // The limit callers pass to hit testing.
    static constexpr double offsetMax = 24;
    // A delete this soon after the tap marks the tap as a mistake.
    static constexpr double learnWindow = 1.0;
    // The replacing key must follow the delete this soon.
    static constexpr double correctWindow = 2.0;
    // Learning steps the caller lets pass between two writes of the document.
    static constexpr int saveEvery = 30;

    QHash<QString, Offset> keys;

    static QString key(KeyboardLayout::Layer layer, bool landscape, KeyboardSettings::Align align,
        int row, int col);
    // The key is calibrated: a character key of the kana layer.
    static bool isCharacter(const KeyboardLayout::KeySpec& key, KeyboardLayout::Layer layer);

    // Learns `sample` `weight` times; a weight below 1 or a non-finite sample is ignored.
    void record(const QString& key, QPointF sample, int weight);
    // (0, 0) without an entry.
    QPointF offset(const QString& key) const;
    QPointF offset(const QString& key, double limit) const;
    void removeKeys(const QString& prefix);

    // The key whose shifted frame holds the point and whose shifted centre is nearest (the
    // earlier key on a tie). Entries with fewer than `minCount` samples, and missing ones
    // when `minCount` is above 0, take `fallback`'s offset. Offsets are clamped to ±limit.
    static std::optional<QString> resolve(QPointF point, const QList<KeyFrame>& keys,
        const TapCalibration& offsets, double limit, int minCount, const Fallback& fallback);
    // Keys without an entry, or with a negative count, are not shifted.
    static std::optional<QString> resolve(
        QPointF point, const QList<KeyFrame>& keys, const TapCalibration& offsets, double limit);

    static Learn shouldLearn(const PendingTap& pending, const NextEvent& next, double now);

    // A damaged, foreign or out-of-range document gives an empty calibration.
    static TapCalibration decode(const std::optional<QByteArray>& bytes);
    static TapCalibration fromJson(const QJsonObject& document);
    // Throws EncodingError for an offset that is not finite.
    QByteArray encode() const;

    bool operator==(const TapCalibration&) const = default;
};

} // namespace vocapel
