#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <iterator>
#include <optional>

namespace vocapel {

// What the tap and flick calibrations share: a running mean of a two-component sample per
// key path, and the stored document {"version": 2, "keys": {path: {x, y, "count"}}} under
// each calibration's own member names.
namespace CalibrationEntries {

struct Entry {
    double x = 0;
    double y = 0;
    int count = 0;
};

// The member names and the bound of the stored components.
struct Layout {
    const char16_t* xName;
    const char16_t* yName;
    double bound;
};

inline constexpr int maximumCount = 1000;

// One learning step: the first samples are averaged, from the seventh on each weighs 0.15.
// Components stay within ±bound and the count stops at 1000. Returns false when the step
// changes nothing.
bool learn(Entry& entry, QPointF sample, double bound);

// The keys of a stored document; none when anything is missing, mistyped or out of range.
// Version 1 paths are moved to posture profile 0, and only kana contexts are kept.
std::optional<QHash<QString, Entry>> read(const QJsonObject& document, const Layout& layout);
std::optional<QHash<QString, Entry>> read(
    const std::optional<QByteArray>& bytes, const Layout& layout);
// Throws EncodingError for a component that is not finite.
QByteArray write(const QHash<QString, Entry>& entries, const Layout& layout);

// Forgets every path that starts with `prefix` (plain text comparison).
template <typename T> void removeKeys(QHash<QString, T>& entries, const QString& prefix)
{
    for (auto it = entries.begin(); it != entries.end();)
        it = it.key().startsWith(prefix) ? entries.erase(it) : std::next(it);
}

} // namespace CalibrationEntries

} // namespace vocapel
