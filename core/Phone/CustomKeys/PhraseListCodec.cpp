#include "Phone/CustomKeys/PhraseListCodec.h"

#include "Foundation/DecodingError.h"
#include "Foundation/JsonObjectReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vocapel::PhraseListCodec {

namespace {

[[noreturn]] void fail(const QString& key)
{
    throw DecodingError(DecodingError::Kind::typeMismatch, key);
}

QJsonObject requiredObject(const QJsonValue& value)
{
    if (!value.isObject())
        fail(u"object"_s);
    return value.toObject();
}

QString requiredString(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        fail(key);
    return value.toString();
}

// Absent and null read as absent; any other type fails.
std::optional<QJsonValue> optionalValue(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

QJsonArray requiredArray(const QJsonValue& value, const QString& key)
{
    if (!value.isArray())
        fail(key);
    return value.toArray();
}

PhraseItem readItem(const QJsonValue& value)
{
    const QJsonObject object = requiredObject(value);
    PhraseItem item{requiredString(object, u"id"_s), requiredString(object, u"label"_s),
        requiredString(object, u"text"_s), std::nullopt};
    if (const auto groupID = optionalValue(object, u"groupID"_s)) {
        if (!groupID->isString())
            fail(u"groupID"_s);
        item.groupID = groupID->toString();
    }
    return item;
}

PhraseGroup readGroup(const QJsonValue& value)
{
    const QJsonObject object = requiredObject(value);
    const std::optional<qint64> order = JsonObjectReader::integer(object.value(u"order"_s));
    if (!order)
        fail(u"order"_s);
    return PhraseGroup{requiredString(object, u"id"_s), requiredString(object, u"name"_s), *order};
}

PhraseList read(const QByteArray& bytes)
{
    const std::optional<QJsonObject> parsed = JsonObjectReader::parse(bytes);
    if (!parsed)
        fail(u"document"_s);
    const QJsonObject& object = *parsed;
    // The version is read only to check its type: every list is brought to the current one.
    if (const auto version = optionalValue(object, u"version"_s)) {
        if (!JsonObjectReader::integer(*version))
            fail(u"version"_s);
    }
    QList<PhraseItem> items;
    for (const QJsonValue item : requiredArray(object.value(u"items"_s), u"items"_s))
        items.append(readItem(item));
    QList<PhraseGroup> groups;
    if (const auto stored = optionalValue(object, u"groups"_s)) {
        for (const QJsonValue group : requiredArray(*stored, u"groups"_s))
            groups.append(readGroup(group));
    }
    return PhraseList(PhraseList::currentVersion, items, groups);
}

} // namespace

QByteArray encode(const PhraseList& list)
{
    QJsonArray items;
    for (const PhraseItem& item : list.items) {
        QJsonObject object{{u"id"_s, item.id}, {u"label"_s, item.label}, {u"text"_s, item.text}};
        if (item.groupID)
            object.insert(u"groupID"_s, *item.groupID);
        items.append(object);
    }
    QJsonArray groups;
    for (const PhraseGroup& group : list.groups) {
        groups.append(
            QJsonObject{{u"id"_s, group.id}, {u"name"_s, group.name}, {u"order"_s, group.order}});
    }
    const QJsonObject document{
        {u"version"_s, PhraseList::currentVersion}, {u"items"_s, items}, {u"groups"_s, groups}};
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

PhraseList decode(const QByteArray& bytes)
{
    try {
        return read(bytes);
    } catch (const DecodingError&) {
        return PhraseList();
    }
}

} // namespace vocapel::PhraseListCodec
