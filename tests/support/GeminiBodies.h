#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// Bodies in the shape the Gemini service sends, for tests of its client and the probe.
namespace vocapel::test::GeminiBodies {

// A 2xx answer whose first candidate holds these text parts.
inline QByteArray answer(const QStringList& texts)
{
    QJsonArray parts;
    for (const QString& text : texts)
        parts.append(QJsonObject{{QStringLiteral("text"), text}});
    const QJsonObject content{{QStringLiteral("parts"), parts}, {QStringLiteral("role"), "model"}};
    const QJsonObject candidate{{QStringLiteral("content"), content}};
    return QJsonDocument(QJsonObject{{QStringLiteral("candidates"), QJsonArray{candidate}}})
        .toJson(QJsonDocument::Compact);
}

// An error body with a quota failure (when a quota id is given) and retry info (when a
// delay is given).
inline QByteArray rateLimit(const std::optional<QString>& quotaID,
    const std::optional<QString>& retryDelay, int code = 429,
    const QString& status = QStringLiteral("RESOURCE_EXHAUSTED"),
    const QString& metric = QStringLiteral("generativelanguage.googleapis.com/requests"))
{
    QJsonArray details;
    if (quotaID) {
        const QJsonObject violation{
            {QStringLiteral("quotaMetric"), metric}, {QStringLiteral("quotaId"), *quotaID}};
        details.append(
            QJsonObject{{QStringLiteral("@type"),
                            QStringLiteral("type.googleapis.com/google.rpc.QuotaFailure")},
                {QStringLiteral("violations"), QJsonArray{violation}}});
    }
    if (retryDelay) {
        details.append(QJsonObject{
            {QStringLiteral("@type"), QStringLiteral("type.googleapis.com/google.rpc.RetryInfo")},
            {QStringLiteral("retryDelay"), *retryDelay}});
    }
    const QJsonObject error{{QStringLiteral("code"), code},
        {QStringLiteral("message"), QStringLiteral("You exceeded your current quota.")},
        {QStringLiteral("status"), status}, {QStringLiteral("details"), details}};
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}})
        .toJson(QJsonDocument::Compact);
}

// A plain error body with a status text.
inline QByteArray error(int code, const QString& status, const QString& message = {})
{
    const QJsonObject error{{QStringLiteral("code"), code}, {QStringLiteral("status"), status},
        {QStringLiteral("message"), message}};
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), error}})
        .toJson(QJsonDocument::Compact);
}

} // namespace vocapel::test::GeminiBodies
