#pragma once

#include "Phone/Calibration/PostureProfiles.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// One tap for posture learning: the key's normalised position and the touch's offset from
// the key centre.
struct PostureSample {
    QString key;
    double u = 0;
    double v = 0;
    double dx = 0;
    double dy = 0;
    // Already added to a model.
    bool learned = false;

    // Throws DecodingError when a required member is missing or mistyped.
    static PostureSample fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    bool operator==(const PostureSample&) const = default;
};

// The most recent samples of one context, a ring of fixed capacity.
class PostureWindow {
public:
    // The limit is at least 1.
    explicit PostureWindow(int limit = PostureProfiles::windowSize);

    // Consecutive poor fits, counted by the posture decision.
    qint64 hold = 0;

    int limit() const { return m_limit; }
    // Oldest first.
    QList<PostureSample> samples() const;
    qsizetype count() const { return m_storage.size(); }
    bool isFull() const { return count() == m_limit; }

    // The sample pushed out, once the window is full.
    std::optional<PostureSample> append(const PostureSample& sample);
    // The last `k` samples, oldest first; none for k ≤ 0.
    QList<PostureSample> recent(qsizetype k) const;
    // Keeps only the last `k` samples, marked as learned, and resets `hold`.
    void retainRecent(qsizetype k);
    void clear();

    // A stored window has a `hold` of 0 or more and at most 20 finite samples; otherwise
    // DecodingError (data corrupted, "Invalid posture window"). It reads back with limit 20.
    static PostureWindow fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    // Limit, hold and the samples in order of arrival.
    bool operator==(const PostureWindow& other) const;

private:
    int m_limit;
    QList<PostureSample> m_storage;
    qsizetype m_start = 0;
};

} // namespace vocapel
