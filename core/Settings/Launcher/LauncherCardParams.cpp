#include "LauncherCardParams.h"

#include "Foundation/JsonObjectReader.h"

namespace vocapel {
namespace {

std::optional<QString> textOf(const JsonObjectReader& reader, const char16_t* key)
{
    const QJsonValue value = reader.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

LauncherCardParams LauncherCardParams::fromJson(const QJsonObject& object)
{
    const JsonObjectReader reader(object);
    LauncherCardParams params;
    params.slot = JsonObjectReader::integer(reader.value(u"slot"));
    params.url = textOf(reader, u"url");
    params.text = textOf(reader, u"text");
    if (const auto action = textOf(reader, u"action"))
        params.action = normalized<LauncherPhraseAction>(*action);
    params.path = textOf(reader, u"path");
    return params;
}

QJsonObject LauncherCardParams::toJson() const
{
    QJsonObject object;
    if (slot)
        object.insert(QStringLiteral("slot"), *slot);
    if (url)
        object.insert(QStringLiteral("url"), *url);
    if (text)
        object.insert(QStringLiteral("text"), *text);
    if (action)
        object.insert(QStringLiteral("action"), toString(*action));
    if (path)
        object.insert(QStringLiteral("path"), *path);
    return object;
}

} // namespace vocapel
