#include "TapCalibration.h"

#include "Foundation/TextSupport.h"
#include "Phone/Calibration/CalibrationEntries.h"
#include "Phone/Calibration/PostureProfiles.h"

#include <algorithm>
#include <cmath>

namespace vocapel {

using namespace Qt::StringLiterals;
using KeyboardLayout::KeySpec;

namespace {

constexpr CalibrationEntries::Layout storedLayout{u"dx", u"dy", TapCalibration::storeMax};

double clamped(double value, double limit)
{
    if (std::isnan(value))
        return limit;
    return std::clamp(value, -limit, limit);
}

// A plain key path split into layer, orientation, alignment, row and column.
std::optional<QStringList> plainPieces(const QString& key)
{
    QStringList pieces = key.split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() != 5)
        return std::nullopt;
    return pieces;
}

// Without overflow for any two 64-bit numbers.
bool withinOne(qint64 a, qint64 b)
{
    return a > b ? a - 1 <= b : b - 1 <= a;
}

bool isNeighbour(const QString& from, const QString& to)
{
    const std::optional<QStringList> a = plainPieces(from);
    const std::optional<QStringList> b = plainPieces(to);
    if (!a || !b || a->first(3) != b->first(3) || from == to)
        return false;
    const std::optional<qint64> rowA = TextSupport::parseDecimalInteger(a->at(3));
    const std::optional<qint64> colA = TextSupport::parseDecimalInteger(a->at(4));
    const std::optional<qint64> rowB = TextSupport::parseDecimalInteger(b->at(3));
    const std::optional<qint64> colB = TextSupport::parseDecimalInteger(b->at(4));
    if (!rowA || !colA || !rowB || !colB)
        return false;
    return withinOne(*rowA, *rowB) && withinOne(*colA, *colB);
}

// One pass over the keys; `offsetOf` answers each key's unclamped offset.
template <typename OffsetOf>
std::optional<QString> nearestHit(QPointF point, const QList<TapCalibration::KeyFrame>& keys,
    double limit, const OffsetOf& offsetOf)
{
    const TapCalibration::KeyFrame* best = nullptr;
    double bestDistance = 0;
    for (const TapCalibration::KeyFrame& key : keys) {
        const QPointF offset = offsetOf(key.key);
        const double x = key.frame.x() + clamped(offset.x(), limit);
        const double y = key.frame.y() + clamped(offset.y(), limit);
        const double w = key.frame.width();
        const double h = key.frame.height();
        if (!(x <= point.x() && point.x() < x + w && y <= point.y() && point.y() < y + h))
            continue;
        const double ex = point.x() - x - w / 2;
        const double ey = point.y() - y - h / 2;
        const double distance = ex * ex + ey * ey;
        if (!best || distance < bestDistance) {
            best = &key;
            bestDistance = distance;
        }
    }
    if (!best)
        return std::nullopt;
    return best->key;
}

TapCalibration fromEntries(const std::optional<QHash<QString, CalibrationEntries::Entry>>& entries)
{
    TapCalibration calibration;
    if (entries) {
        for (auto it = entries->begin(); it != entries->end(); ++it)
            calibration.keys.insert(it.key(), {it->x, it->y, it->count});
    }
    return calibration;
}

} // namespace

QString TapCalibration::key(
    KeyboardLayout::Layer layer, bool landscape, KeyboardSettings::Align align, int row, int col)
{
    return u"%1/%2/%3/%4/%5"_s.arg(toString(layer), landscape ? u"横"_s : u"縦"_s, toString(align),
        QString::number(row), QString::number(col));
}

bool TapCalibration::isCharacter(const KeySpec& key, KeyboardLayout::Layer layer)
{
    if (layer != KeyboardLayout::Layer::kana)
        return false;
    switch (key.kind) {
    case KeySpec::Kind::kana:
    case KeySpec::Kind::alpha:
    case KeySpec::Kind::character:
    case KeySpec::Kind::modifier:
        return true;
    default:
        return false;
    }
}

void TapCalibration::record(const QString& key, QPointF sample, int weight)
{
    if (weight < 1 || !std::isfinite(sample.x()) || !std::isfinite(sample.y()))
        return;
    const Offset stored = keys.value(key);
    CalibrationEntries::Entry entry{stored.dx, stored.dy, stored.count};
    // Once the mean stops moving, further repeats of the same sample change nothing.
    for (int i = 0; i < weight && CalibrationEntries::learn(entry, sample, storeMax); ++i) { }
    keys.insert(key, Offset{entry.x, entry.y, entry.count});
}

QPointF TapCalibration::offset(const QString& key) const
{
    const auto it = keys.constFind(key);
    return it == keys.cend() ? QPointF(0, 0) : QPointF(it->dx, it->dy);
}

QPointF TapCalibration::offset(const QString& key, double limit) const
{
    const QPointF raw = offset(key);
    return {std::clamp(raw.x(), -limit, limit), std::clamp(raw.y(), -limit, limit)};
}

void TapCalibration::removeKeys(const QString& prefix)
{
    CalibrationEntries::removeKeys(keys, prefix);
}

std::optional<QString> TapCalibration::resolve(QPointF point, const QList<KeyFrame>& keys,
    const TapCalibration& offsets, double limit, int minCount, const Fallback& fallback)
{
    return nearestHit(point, keys, limit, [&](const QString& key) {
        const auto it = offsets.keys.constFind(key);
        if (it == offsets.keys.cend())
            return minCount > 0 ? fallback(key) : QPointF(0, 0);
        return it->count < minCount ? fallback(key) : QPointF(it->dx, it->dy);
    });
}

std::optional<QString> TapCalibration::resolve(
    QPointF point, const QList<KeyFrame>& keys, const TapCalibration& offsets, double limit)
{
    return nearestHit(point, keys, limit, [&](const QString& key) {
        const auto it = offsets.keys.constFind(key);
        if (it == offsets.keys.cend() || it->count < 0)
            return QPointF(0, 0);
        return QPointF(it->dx, it->dy);
    });
}

TapCalibration::Learn TapCalibration::shouldLearn(
    const PendingTap& pending, const NextEvent& next, double now)
{
    switch (next.kind) {
    case NextEvent::Kind::other:
        return Learn::keep(pending.point - pending.center);
    case NextEvent::Kind::deleteKey:
        if (now - pending.time <= learnWindow)
            return Learn::drop();
        return Learn::keep(pending.point - pending.center);
    case NextEvent::Kind::correction: {
        const double deletedAt = next.deletedAt;
        const bool deletedSoon
            = pending.time <= deletedAt && deletedAt - pending.time <= learnWindow;
        const bool correctedSoon = deletedAt <= now && now - deletedAt <= correctWindow;
        if (deletedSoon && correctedSoon && isNeighbour(pending.key, next.key))
            return Learn::correct(next.key, pending.point - next.center, 2);
        return Learn::drop();
    }
    }
    return Learn::drop();
}

TapCalibration TapCalibration::decode(const std::optional<QByteArray>& bytes)
{
    return fromEntries(CalibrationEntries::read(bytes, storedLayout));
}

TapCalibration TapCalibration::fromJson(const QJsonObject& document)
{
    return fromEntries(CalibrationEntries::read(document, storedLayout));
}

QByteArray TapCalibration::encode() const
{
    QHash<QString, CalibrationEntries::Entry> entries;
    for (auto it = keys.begin(); it != keys.end(); ++it)
        entries.insert(it.key(), {it->dx, it->dy, it->count});
    return CalibrationEntries::write(entries, storedLayout);
}

} // namespace vocapel
