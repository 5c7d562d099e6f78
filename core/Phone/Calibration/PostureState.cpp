#include "PostureState.h"

#include "Foundation/DecodingError.h"
#include "Foundation/EncodingError.h"
#include "Foundation/JsonObjectReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>

namespace vocapel {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 currentVersion = 2;

// Throws DecodingError when a member is missing or mistyped.
PostureProfile readProfile(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const std::optional<qint64> id = JsonObjectReader::integer(object.value(u"id"));
    const QJsonValue lastUsed = object.value(u"lastUsed");
    const QJsonValue models = object.value(u"models");
    if (!value.isObject() || !id || !lastUsed.isDouble() || !models.isObject()) {
        throw DecodingError(
            DecodingError::Kind::typeMismatch, u"posture profile is not readable"_s);
    }
    // Ids outside 0...3 are refused by the caller; this only keeps the cast safe.
    PostureProfile profile{
        int(std::clamp<qint64>(*id, -1, PostureProfiles::maxProfiles)), lastUsed.toDouble(), {}};
    const QJsonObject stored = models.toObject();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (!it.value().isObject()) {
            throw DecodingError(
                DecodingError::Kind::typeMismatch, u"posture model is not an object"_s);
        }
        profile.models.insert(it.key(), PostureModel::fromJson(it.value().toObject()));
    }
    return profile;
}

bool isValidProfile(const PostureProfile& profile)
{
    if (profile.id < 0 || profile.id >= PostureProfiles::maxProfiles
        || !std::isfinite(profile.lastUsed)) {
        return false;
    }
    return std::all_of(profile.models.cbegin(), profile.models.cend(),
        [](const PostureModel& model) { return model.isValid(); });
}

// The profiles of the document, or none when they break the rules of a stored state.
std::optional<QList<PostureProfile>> readProfiles(const QJsonValue& stored, qint64 current)
{
    if (!stored.isArray())
        return std::nullopt;
    QList<PostureProfile> profiles;
    try {
        for (const QJsonValue value : stored.toArray())
            profiles.append(readProfile(value));
    } catch (const DecodingError&) {
        return std::nullopt;
    }
    if (profiles.isEmpty() || profiles.size() > PostureProfiles::maxProfiles)
        return std::nullopt;
    QSet<int> ids;
    for (const PostureProfile& profile : profiles) {
        if (!isValidProfile(profile) || ids.contains(profile.id))
            return std::nullopt;
        ids.insert(profile.id);
    }
    if (!ids.contains(int(std::clamp<qint64>(current, -1, PostureProfiles::maxProfiles))))
        return std::nullopt;
    return profiles;
}

// Every window, or none at all when one of them is damaged.
QMap<QString, PostureWindow> readWindows(const QJsonValue& stored)
{
    QMap<QString, PostureWindow> windows;
    if (!stored.isObject())
        return windows;
    const QJsonObject object = stored.toObject();
    try {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().isObject()) {
                throw DecodingError(
                    DecodingError::Kind::typeMismatch, u"posture window is not an object"_s);
            }
            windows.insert(it.key(), PostureWindow::fromJson(it.value().toObject()));
        }
    } catch (const DecodingError&) {
        return {};
    }
    return windows;
}

template <typename T> void keepKanaContexts(QMap<QString, T>& map)
{
    for (auto it = map.begin(); it != map.end();)
        it = PostureProfiles::isKanaContext(it.key()) ? std::next(it) : map.erase(it);
}

bool isFinite(const PostureSample& sample)
{
    return std::isfinite(sample.u) && std::isfinite(sample.v) && std::isfinite(sample.dx)
        && std::isfinite(sample.dy);
}

} // namespace

const PostureProfile* PostureState::profile(int id) const
{
    for (const PostureProfile& candidate : profiles) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

PostureModel PostureState::model(int profileID, const QString& context) const
{
    const PostureProfile* found = profile(profileID);
    return found ? found->models.value(context) : PostureModel();
}

void PostureState::add(
    const PostureSample& sample, int profileID, const QString& context, double now)
{
    for (PostureProfile& candidate : profiles) {
        if (candidate.id == profileID) {
            candidate.models[context].add(sample.u, sample.v, sample.dx, sample.dy);
            candidate.lastUsed = now;
            return;
        }
    }
}

PostureState PostureState::decode(const std::optional<QByteArray>& bytes)
{
    const std::optional<QJsonObject> document
        = bytes ? JsonObjectReader::parse(*bytes) : std::nullopt;
    return document ? fromJson(*document) : PostureState();
}

PostureState PostureState::fromJson(const QJsonObject& document)
{
    const std::optional<qint64> version = JsonObjectReader::integer(document.value(u"version"));
    const std::optional<qint64> current = JsonObjectReader::integer(document.value(u"current"));
    if (!version || (*version != 1 && *version != currentVersion) || !current)
        return {};
    const std::optional<QList<PostureProfile>> profiles
        = readProfiles(document.value(u"profiles"), *current);
    if (!profiles)
        return {};
    PostureState state;
    state.current = int(*current);
    state.profiles = *profiles;
    // The first version kept no windows.
    if (*version == currentVersion)
        state.windows = readWindows(document.value(u"windows"));
    for (PostureProfile& profile : state.profiles)
        keepKanaContexts(profile.models);
    keepKanaContexts(state.windows);
    return state;
}

QByteArray PostureState::encode() const
{
    QJsonArray storedProfiles;
    for (const PostureProfile& profile : profiles) {
        QJsonObject models;
        for (auto it = profile.models.begin(); it != profile.models.end(); ++it) {
            if (!it->isFinite())
                throw EncodingError(u"posture model %1 is not finite"_s.arg(it.key()));
            models.insert(it.key(), it->toJson());
        }
        if (!std::isfinite(profile.lastUsed))
            throw EncodingError(u"posture profile time is not finite"_s);
        storedProfiles.append(QJsonObject{
            {u"id"_s, profile.id}, {u"lastUsed"_s, profile.lastUsed}, {u"models"_s, models}});
    }
    QJsonObject storedWindows;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        const QList<PostureSample> samples = it->samples();
        if (!std::all_of(samples.cbegin(), samples.cend(), isFinite))
            throw EncodingError(u"posture window %1 is not finite"_s.arg(it.key()));
        storedWindows.insert(it.key(), it->toJson());
    }
    return QJsonDocument(QJsonObject{{u"version"_s, currentVersion}, {u"current"_s, current},
                             {u"profiles"_s, storedProfiles}, {u"windows"_s, storedWindows}})
        .toJson(QJsonDocument::Compact);
}

} // namespace vocapel
