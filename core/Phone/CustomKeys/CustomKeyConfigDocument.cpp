// The stored form of the custom keys: reading versions 1 to 4, writing version 4.
#include "Phone/CustomKeys/CustomKeyConfig.h"

#include "Foundation/DecodingError.h"
#include "Foundation/JsonObjectReader.h"
#include "Foundation/TextSupport.h"
#include "Phone/Config/PhoneConfig.h"
#include "Phone/CustomKeys/CustomKeyValidation.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace vocapel {

using Layer = KeyboardLayout::Layer;
using Kind = CustomKeyAction::Kind;
using Face = CustomKeyDisplay::Kind;

namespace {

const QString cursorToken = u"{cursor}"_s;

[[noreturn]] void mismatch(const QString& key)
{
    throw DecodingError(DecodingError::Kind::typeMismatch, key);
}

QString requiredString(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        mismatch(key);
    return value.toString();
}

template <typename E> E requiredName(const QJsonObject& object, const QString& key)
{
    const std::optional<E> named = fromString<E>(requiredString(object, key));
    if (!named)
        throw DecodingError(DecodingError::Kind::dataCorrupted, key);
    return *named;
}

bool isAbsent(const QJsonValue& value)
{
    return value.isUndefined() || value.isNull();
}

// An old document kept the caret offset beside the text; it becomes a {cursor} token that
// many characters before the end of the value.
QString withLegacyCursor(const QString& value, const QJsonObject& object)
{
    if (value.contains(cursorToken))
        return value;
    const QJsonValue stored = object.value(u"cursorBack"_s);
    if (isAbsent(stored))
        return value;
    const std::optional<qint64> back = JsonObjectReader::integer(stored);
    if (!back)
        mismatch(u"cursorBack"_s);
    if (*back < 1)
        return value;
    const QString cut = TextSupport::prefixGraphemes(value, CustomKeyValidation::maxValueLength);
    const qsizetype length = TextSupport::graphemeCount(cut);
    const qsizetype fromEnd = qsizetype(std::min<qint64>(*back, length));
    const QString head = TextSupport::droppingLastGraphemes(cut, fromEnd);
    return head + cursorToken + cut.sliced(head.size());
}

CustomKeyAction readAction(const QJsonObject& object)
{
    const Kind kind = requiredName<Kind>(object, u"action"_s);
    switch (kind) {
    case Kind::text:
        return CustomKeyAction::text(withLegacyCursor(requiredString(object, u"value"_s), object));
    case Kind::phrase:
        return CustomKeyAction::phrase(requiredString(object, u"phraseID"_s));
    case Kind::phraseGroup:
        return CustomKeyAction::phraseGroup(requiredString(object, u"groupID"_s));
    case Kind::switchLayer:
        return CustomKeyAction::switchLayer(requiredName<Layer>(object, u"layer"_s));
    case Kind::dictateCustom:
        return CustomKeyAction::dictateCustom(
            PhoneConfig::normalizedCustomSlot(JsonObjectReader::integer(object.value(u"slot"_s))));
    default:
        return CustomKeyAction::of(kind);
    }
}

CustomKeyDisplay readDisplay(const QJsonValue& value)
{
    if (isAbsent(value))
        return CustomKeyDisplay::defaultFace();
    if (!value.isObject())
        mismatch(u"display"_s);
    const QJsonObject object = value.toObject();
    switch (requiredName<Face>(object, u"mode"_s)) {
    case Face::icon:
        return CustomKeyDisplay::withIcon(requiredString(object, u"icon"_s));
    case Face::text:
        return CustomKeyDisplay::withText(requiredString(object, u"text"_s));
    case Face::iconText:
        return CustomKeyDisplay::withIconText(
            requiredString(object, u"icon"_s), requiredString(object, u"text"_s));
    case Face::defaultFace:
        break;
    }
    return CustomKeyDisplay::defaultFace();
}

CustomKey readKey(const QJsonValue& value)
{
    if (!value.isObject())
        mismatch(u"key"_s);
    const QJsonObject object = value.toObject();
    const CustomKey key{readAction(object), readDisplay(object.value(u"display"_s))};
    return CustomKeyValidation::validate(key, false);
}

QList<CustomKey> readKeys(const QJsonValue& value, const QString& key)
{
    if (!value.isArray())
        mismatch(key);
    QList<CustomKey> keys;
    for (const QJsonValue each : value.toArray())
        keys.append(readKey(each));
    return keys;
}

QList<CustomKeyAction> actions(const QList<CustomKey>& keys, qsizetype from, qsizetype to)
{
    QList<CustomKeyAction> result;
    for (qsizetype i = from; i <= to; ++i)
        result.append(keys[i].action);
    return result;
}

// Replaces keys from..to by the layer's defaults when their actions are exactly `old`.
void replaceWhen(QList<CustomKey>& keys, qsizetype from, const QList<CustomKeyAction>& old,
    const QList<CustomKey>& defaults)
{
    const qsizetype to = from + old.size() - 1;
    if (keys.size() <= to || actions(keys, from, to) != old)
        return;
    for (qsizetype i = from; i <= to; ++i)
        keys[i] = defaults[i];
}

// Version 3 saved six "none" keys in the middle of the symbol layer.
void repairSymbols(QList<CustomKey>& keys)
{
    replaceWhen(keys, 2, QList<CustomKeyAction>(6, CustomKeyAction::of(Kind::none)),
        CustomKeyConfig::defaults().keys(Layer::sym));
}

// An earlier default emoji row gives way to the current one.
void refreshEmoji(QList<CustomKey>& keys)
{
    static const QList<CustomKeyAction> earlier{CustomKeyAction::of(Kind::dictionaryAdd),
        CustomKeyAction::text(u"\uFF01"_s), CustomKeyAction::text(u"\uFF1F"_s),
        CustomKeyAction::text(u"\u301C"_s), CustomKeyAction::text(u"\u2026"_s),
        CustomKeyAction::text(u"\u266A"_s), CustomKeyAction::text(u"\u7B11"_s),
        CustomKeyAction::of(Kind::rewriteAll)};
    replaceWhen(keys, 1, earlier, CustomKeyConfig::defaults().keys(Layer::emoji));
}

QJsonObject keyObject(const CustomKey& stored)
{
    const CustomKey key = CustomKeyValidation::validate(stored, false);
    QJsonObject object{{u"action"_s, toString(key.action.kind)}};
    switch (key.action.kind) {
    case Kind::text:
        object.insert(u"value"_s, key.action.value);
        break;
    case Kind::phrase:
        object.insert(u"phraseID"_s, key.action.id);
        break;
    case Kind::phraseGroup:
        object.insert(u"groupID"_s, key.action.id);
        break;
    case Kind::switchLayer:
        object.insert(u"layer"_s, toString(key.action.layer));
        break;
    case Kind::dictateCustom:
        object.insert(u"slot"_s, key.action.slot);
        break;
    default:
        break;
    }
    QJsonObject display{{u"mode"_s, toString(key.display.kind)}};
    if (key.display.kind == Face::icon || key.display.kind == Face::iconText)
        display.insert(u"icon"_s, key.display.icon);
    if (key.display.kind == Face::text || key.display.kind == Face::iconText)
        display.insert(u"text"_s, key.display.text);
    object.insert(u"display"_s, display);
    return object;
}

} // namespace

CustomKeyConfig CustomKeyConfig::fromJson(const QJsonObject& document)
{
    const std::optional<qint64> version = JsonObjectReader::integer(document.value(u"version"_s));
    if (!version)
        mismatch(u"version"_s);
    if (*version == 1 || *version == 2) {
        CustomKeyConfig config(readKeys(document.value(u"keys"_s), u"keys"_s));
        for (Layer reset : {Layer::kanaRomaji, Layer::abcFlick, Layer::emoji})
            config = config.resettingLayer(reset);
        return config;
    }
    if (*version != 3 && *version != 4)
        throw DecodingError(
            DecodingError::Kind::dataCorrupted, u"Unsupported custom keys version"_s);
    const QJsonValue stored = document.value(u"layers"_s);
    if (!stored.isObject())
        mismatch(u"layers"_s);
    const QJsonObject named = stored.toObject();
    Layers found;
    for (Layer each : allCases<Layer>()) {
        const QString name = toString(each);
        if (named.contains(name))
            found.insert(each, readKeys(named.value(name), name));
    }
    if (*version == 3 && found.contains(Layer::sym))
        repairSymbols(found[Layer::sym]);
    if (found.contains(Layer::emoji))
        refreshEmoji(found[Layer::emoji]);
    return CustomKeyConfig(found);
}

QJsonObject CustomKeyConfig::toJson() const
{
    QJsonObject written;
    for (Layer each : allCases<Layer>()) {
        QJsonArray list;
        for (const CustomKey& key : keys(each))
            list.append(keyObject(key));
        written.insert(toString(each), list);
    }
    return QJsonObject{{u"version"_s, currentVersion}, {u"layers"_s, written}};
}

QByteArray CustomKeyConfig::encode() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

CustomKeyConfig CustomKeyConfig::decode(const std::optional<QByteArray>& bytes)
{
    const std::optional<QJsonObject> document
        = bytes ? JsonObjectReader::parse(*bytes) : std::nullopt;
    if (!document)
        return defaults();
    try {
        return fromJson(*document);
    } catch (const DecodingError&) {
        return defaults();
    } catch (const CustomKeyValidation::ValidationError&) {
        return defaults();
    }
}

} // namespace vocapel
