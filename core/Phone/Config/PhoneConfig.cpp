#include "PhoneConfig.h"

#include "Foundation/JsonObjectReader.h"
#include "Foundation/TextSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace vocapel {

using namespace Qt::StringLiterals;

namespace {

// Keys read into fields (or deliberately dropped); none of them lands in `unknown`.
const QStringList& handledKeys()
{
    static const QStringList keys{
        u"custom_dictate_prompts"_s,
        u"custom_dictate_prompt"_s,
        u"model"_s,
        u"dictate_style"_s,
        u"session_minutes"_s,
        u"max_seconds"_s,
        u"audio_retention"_s,
        u"copy_to_clipboard"_s,
        u"auto_insert"_s,
        u"auto_return"_s,
    };
    return keys;
}

qint64 oneOfNumbers(qint64 value, std::initializer_list<qint64> kept, qint64 fallback)
{
    for (qint64 number : kept) {
        if (value == number)
            return value;
    }
    return fallback;
}

QStringList decodePrompts(const JsonObjectReader& in)
{
    const QJsonValue prompts = in.value(u"custom_dictate_prompts");
    if (prompts.isArray()) {
        QStringList texts;
        for (const QJsonValue element : prompts.toArray())
            texts.append(element.isString() ? element.toString() : QString());
        return PhoneConfig::normalizedPrompts(texts);
    }
    // Before the five slots there was a single custom prompt.
    const QJsonValue legacy = in.value(u"custom_dictate_prompt");
    if (legacy.isString())
        return PhoneConfig::normalizedPrompts({legacy.toString()});
    return PhoneConfig::normalizedPrompts({});
}

} // namespace

const PhoneConfig& PhoneConfig::defaults()
{
    static const PhoneConfig config;
    return config;
}

int PhoneConfig::normalizedCustomSlot(std::optional<qint64> slot)
{
    if (slot && *slot >= 1 && *slot <= customDictateSlotCount)
        return int(*slot);
    return 1;
}

QStringList PhoneConfig::normalizedPrompts(const QStringList& prompts)
{
    QStringList result;
    for (const QString& prompt : prompts.first(qMin(prompts.size(), customDictateSlotCount)))
        result.append(TextSupport::prefixGraphemes(prompt, maximumCustomDictatePromptLength));
    while (result.size() < customDictateSlotCount)
        result.append(QString());
    return result;
}

PhoneConfig PhoneConfig::fromJson(const QJsonObject& object)
{
    const JsonObjectReader in(object);
    PhoneConfig c;
    c.customDictatePrompts = decodePrompts(in);
    in.readText(u"model", c.model);
    in.readText(u"dictate_style", c.dictateStyle);
    c.dictateStyle = oneOf(c.dictateStyle, {u"formal", u"light", u"verbatim"}, u"formal"_s);
    in.readInteger(u"session_minutes", c.sessionMinutes);
    c.sessionMinutes = oneOfNumbers(c.sessionMinutes, {5, 60}, 15);
    in.readInteger(u"max_seconds", c.maxSeconds);
    c.maxSeconds = oneOfNumbers(c.maxSeconds, {60, 180, 300}, 180);
    in.readText(u"audio_retention", c.audioRetention);
    c.audioRetention = oneOf(c.audioRetention, {u"none", u"failed", u"all"}, u"failed"_s);
    in.readBool(u"copy_to_clipboard", c.copyToClipboard);
    in.readBool(u"auto_insert", c.autoInsert);

    const QStringList& handled = handledKeys();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!handled.contains(it.key()) && !it.value().isUndefined())
            c.unknown.insert(it.key(), it.value());
    }
    return c;
}

QJsonObject PhoneConfig::toJson() const
{
    // The unknown keys go in first so that a known key always carries the field's value.
    QJsonObject out = unknown;
    out.remove(u"auto_return"_s);
    out.remove(u"custom_dictate_prompt"_s);
    out.remove(u"custom_dictate_prompts"_s);
    out.insert(u"model"_s, model);
    out.insert(u"custom_dictate_prompts"_s,
        QJsonArray::fromStringList(normalizedPrompts(customDictatePrompts)));
    out.insert(u"dictate_style"_s, dictateStyle);
    out.insert(u"session_minutes"_s, sessionMinutes);
    out.insert(u"max_seconds"_s, maxSeconds);
    out.insert(u"audio_retention"_s, audioRetention);
    out.insert(u"copy_to_clipboard"_s, copyToClipboard);
    out.insert(u"auto_insert"_s, autoInsert);
    return out;
}

PhoneConfig PhoneConfig::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return defaults();
    return fromJson(document.object());
}

QByteArray PhoneConfig::encode() const
{
    return QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
}

} // namespace vocapel
