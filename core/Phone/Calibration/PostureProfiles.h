#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

namespace vocapel {

// Holding-posture profiles: up to four ways of holding the phone, each with its own learned
// tap offsets. Learned key paths and contexts may carry the profile as a "p<id>/" prefix.
namespace PostureProfiles {

// A stored state holds at most this many profiles, with ids below it.
inline constexpr int maxProfiles = 4;
// The samples a stored window holds at most, and the limit of a window read back.
inline constexpr int windowSize = 20;
// The latest samples compared with the other profiles.
inline constexpr int recent = 10;
// For the keyboard: the samples of one key it wants before trusting the key.
inline constexpr int keyMin = 3;
// A model predicts from this many samples on.
inline constexpr double modelMin = 10;
// The sample count at which a model's sums are halved, so old samples fade.
inline constexpr double modelCap = 200;
// Added to the u×u and v×v sums when solving, which keeps a one-row model solvable.
inline constexpr double ridge = 1;
// Scores are squared mean misses: 16 is four units, 64 eight.
inline constexpr double minScore = 16;
inline constexpr double spawnScore = 64;
// Another profile must fit this many times better to be switched to.
inline constexpr double switchRatio = 4;
// Consecutive poor fits before a new profile is due.
inline constexpr int spawnRun = 10;
// The recent samples must spread less than this for a new profile.
inline constexpr double spawnSpread = 300;
// A profile whose largest model has fewer samples is young.
inline constexpr int mature = 30;

// The path without one leading "p<id>/" (id a decimal number, 0 or more); anything else,
// a too large id included, is returned unchanged.
QString stripProfile(const QString& key);
// The path bound to `profile`, replacing any profile it had.
QString prefixed(const QString& key, int profile);
// The path, without its profile, belongs to the kana layer.
bool isKanaContext(const QString& key);

// The key centre's position in the union of all keys: (-1, -1) top left, (1, 1) bottom
// right; (0, 0) for an empty union.
QPointF normalized(double centerX, double centerY, const QRectF& keysUnion);

} // namespace PostureProfiles

} // namespace vocapel
