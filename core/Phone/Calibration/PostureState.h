#pragma once

#include "Phone/Calibration/PostureModel.h"
#include "Phone/Calibration/PostureWindow.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace vocapel {

// One way of holding the phone: a model per context (a key path prefix such as
// "kana/縦/center").
struct PostureProfile {
    int id = 0;
    // When a sample was last learned into it, on the caller's clock.
    double lastUsed = 0;
    QMap<QString, PostureModel> models;

    bool operator==(const PostureProfile&) const = default;
};

// The learned profiles, the one in use and the recent samples per context.
struct PostureState {
    int current = 0;
    QList<PostureProfile> profiles{PostureProfile{}};
    QMap<QString, PostureWindow> windows;

    // The first profile with this id.
    const PostureProfile* profile(int id) const;
    // All zero when the profile or the context has none.
    PostureModel model(int profile, const QString& context) const;
    // Learns the sample into the profile's model for the context (a non-finite sample is
    // ignored) and marks the profile as used at `now`; an unknown profile changes nothing.
    void add(const PostureSample& sample, int profile, const QString& context, double now);

    // The state of one empty profile 0 for anything but a readable posture document. A
    // damaged window list loses only the windows.
    static PostureState decode(const std::optional<QByteArray>& bytes);
    static PostureState fromJson(const QJsonObject& document);
    // Throws EncodingError for a number that JSON cannot hold.
    QByteArray encode() const;

    bool operator==(const PostureState&) const = default;
};

} // namespace vocapel
