#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>

namespace vocapel {

// A closed set of words: the text when it is one of `kept`, otherwise `fallback`.
inline QString oneOf(
    const QString& text, std::initializer_list<const char16_t*> kept, const QString& fallback)
{
    for (const char16_t* word : kept) {
        if (text == QStringView(word))
            return text;
    }
    return fallback;
}

// Reads members of a stored object for the tolerant record readers; a missing, null or
// mistyped member leaves the target unchanged.
class JsonObjectReader {
public:
    explicit JsonObjectReader(const QJsonObject& object)
        : m_object(object)
    {
    }

    bool has(const char16_t* key) const { return m_object.contains(QStringView(key)); }
    QJsonValue value(const char16_t* key) const { return m_object.value(QStringView(key)); }

    void readBool(const char16_t* key, bool& target) const
    {
        const QJsonValue v = value(key);
        if (v.isBool())
            target = v.toBool();
    }

    void readText(const char16_t* key, QString& target) const
    {
        const QJsonValue v = value(key);
        if (v.isString())
            target = v.toString();
    }

    void readInteger(const char16_t* key, qint64& target) const
    {
        if (const std::optional<qint64> number = integer(value(key)))
            target = *number;
    }

    // A whole number only: a fraction, a number out of range or a text gives none. Qt
    // keeps integral numbers (180, 180.0) as doubles, so ask twice with different
    // fallbacks to tell a real value from a refusal.
    static std::optional<qint64> integer(const QJsonValue& v)
    {
        if (!v.isDouble())
            return std::nullopt;
        const qint64 a = v.toInteger(0);
        const qint64 b = v.toInteger(1);
        if (a != b)
            return std::nullopt;
        return a;
    }

    // The object the bytes hold; none for bytes that are not a JSON object.
    static std::optional<QJsonObject> parse(const QByteArray& bytes)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        return document.object();
    }

private:
    QJsonObject m_object;
};

} // namespace vocapel
