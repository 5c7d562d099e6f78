#include "PostureWindow.h"

#include "Foundation/DecodingError.h"
#include "Foundation/JsonObjectReader.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace vocapel {

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void mistyped(const QString& what)
{
    throw DecodingError(DecodingError::Kind::typeMismatch, what);
}

[[noreturn]] void invalidWindow()
{
    throw DecodingError(DecodingError::Kind::dataCorrupted, u"Invalid posture window"_s);
}

double number(const QJsonObject& object, const char16_t* key)
{
    const QJsonValue value = object.value(QStringView(key));
    if (!value.isDouble())
        mistyped(u"posture sample member %1 is not a number"_s.arg(QStringView(key)));
    return value.toDouble();
}

} // namespace

PostureSample PostureSample::fromJson(const QJsonObject& object)
{
    PostureSample sample;
    const QJsonValue key = object.value(u"key");
    if (!key.isString())
        mistyped(u"posture sample key is not a text"_s);
    sample.key = key.toString();
    sample.u = number(object, u"u");
    sample.v = number(object, u"v");
    sample.dx = number(object, u"dx");
    sample.dy = number(object, u"dy");
    const QJsonValue learned = object.value(u"learned");
    if (!learned.isUndefined() && !learned.isNull() && !learned.isBool())
        mistyped(u"posture sample learned is not a Boolean"_s);
    sample.learned = learned.toBool(false);
    return sample;
}

QJsonObject PostureSample::toJson() const
{
    return {{u"key"_s, key}, {u"u"_s, u}, {u"v"_s, v}, {u"dx"_s, dx}, {u"dy"_s, dy},
        {u"learned"_s, learned}};
}

PostureWindow::PostureWindow(int limit)
    : m_limit(std::max(limit, 1))
{
}

QList<PostureSample> PostureWindow::samples() const
{
    return m_storage.sliced(m_start) + m_storage.first(m_start);
}

std::optional<PostureSample> PostureWindow::append(const PostureSample& sample)
{
    if (count() < m_limit) {
        m_storage.append(sample);
        return std::nullopt;
    }
    PostureSample pushedOut = std::exchange(m_storage[m_start], sample);
    m_start = (m_start + 1) % m_limit;
    return pushedOut;
}

QList<PostureSample> PostureWindow::recent(qsizetype k) const
{
    const QList<PostureSample> all = samples();
    return all.last(std::clamp<qsizetype>(k, 0, all.size()));
}

void PostureWindow::retainRecent(qsizetype k)
{
    m_storage = recent(k);
    for (PostureSample& sample : m_storage)
        sample.learned = true;
    m_start = 0;
    hold = 0;
}

void PostureWindow::clear()
{
    m_storage.clear();
    m_start = 0;
    hold = 0;
}

PostureWindow PostureWindow::fromJson(const QJsonObject& object)
{
    const std::optional<qint64> hold = JsonObjectReader::integer(object.value(u"hold"));
    const QJsonValue stored = object.value(u"samples");
    if (!hold || !stored.isArray())
        mistyped(u"posture window needs an integer hold and a sample list"_s);
    const QJsonArray array = stored.toArray();
    if (*hold < 0 || array.size() > PostureProfiles::windowSize)
        invalidWindow();
    PostureWindow window(PostureProfiles::windowSize);
    for (const QJsonValue element : array) {
        if (!element.isObject())
            mistyped(u"posture sample is not an object"_s);
        const PostureSample sample = PostureSample::fromJson(element.toObject());
        if (!std::isfinite(sample.u) || !std::isfinite(sample.v) || !std::isfinite(sample.dx)
            || !std::isfinite(sample.dy)) {
            invalidWindow();
        }
        window.m_storage.append(sample);
    }
    window.hold = *hold;
    return window;
}

QJsonObject PostureWindow::toJson() const
{
    QJsonArray stored;
    for (const PostureSample& sample : samples())
        stored.append(sample.toJson());
    return {{u"hold"_s, hold}, {u"samples"_s, stored}};
}

bool PostureWindow::operator==(const PostureWindow& other) const
{
    return m_limit == other.m_limit && hold == other.hold && samples() == other.samples();
}

} // namespace vocapel
