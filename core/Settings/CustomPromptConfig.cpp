#include "CustomPromptConfig.h"

namespace vocapel {

QList<CustomPromptConfig> CustomPromptConfig::normalized(QList<CustomPromptConfig> list)
{
    if (list.size() > slotCount)
        list.resize(slotCount);
    while (list.size() < slotCount)
        list.append(CustomPromptConfig{});
    return list;
}

std::optional<CustomPromptConfig> CustomPromptConfig::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    CustomPromptConfig slot;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const QJsonValue member = it.value();
        if (key == u"hotkey")
            slot.hotkey = member.isString() ? member.toString() : QString();
        else if (key == u"prompt")
            slot.prompt = member.isString() ? member.toString() : QString();
        else if (!member.isUndefined())
            slot.unknown.insert(key, member);
    }
    return slot;
}

QJsonObject CustomPromptConfig::toJson() const
{
    QJsonObject object = unknown;
    object.insert(QStringLiteral("hotkey"), hotkey);
    object.insert(QStringLiteral("prompt"), prompt);
    return object;
}

} // namespace vocapel
