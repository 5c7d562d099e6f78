#include "BugReportSupport.h"

#include "Foundation/TextSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <stdexcept>

namespace vocapel {

QString toString(BugReportOutcome outcome)
{
    switch (outcome) {
    case BugReportOutcome::sent:
        return QStringLiteral("sent");
    case BugReportOutcome::rateLimited:
        return QStringLiteral("rateLimited");
    case BugReportOutcome::rejected:
        return QStringLiteral("rejected");
    case BugReportOutcome::failed:
        break;
    }
    return QStringLiteral("failed");
}

} // namespace vocapel

namespace vocapel::BugReportSupport {

namespace {

QString trimmedPrefix(const QString& text, qsizetype limit)
{
    return TextSupport::prefixGraphemes(TextSupport::trimmedView(text), limit);
}

std::optional<QString> nonEmpty(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> optionalField(const std::optional<QString>& text, qsizetype limit)
{
    return nonEmpty(trimmedPrefix(text.value_or(QString()), limit));
}

void insertOptional(QJsonObject& object, const QString& key, const std::optional<QString>& value)
{
    if (value)
        object.insert(key, *value);
}

std::optional<QString> readOptional(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace

QString tail(const QString& text, int lines)
{
    if (lines < 1 || text.isEmpty())
        return {};
    QStringList pieces = text.split(QLatin1Char('\n'));
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    const qsizetype start = std::max<qsizetype>(0, pieces.size() - lines);
    return pieces.mid(start).join(QLatin1Char('\n'));
}

BugReport make(const QString& app, const QString& version, const QString& os,
    const QString& message, const std::optional<QString>& email,
    const std::optional<QString>& error, const std::optional<QString>& logText, bool attachLog,
    const std::optional<QString>& locale, const QString& kind, const std::optional<QString>& crash)
{
    std::optional<QString> log;
    if (attachLog) {
        const QString lines = TextSupport::trimmed(tail(logText.value_or(QString()), logLines));
        // The newest part of the log matters most.
        log = nonEmpty(TextSupport::suffixGraphemes(lines, logLimit));
    }
    std::optional<QString> crashText;
    if (crash && !crash->isEmpty())
        crashText = TextSupport::prefixGraphemes(*crash, 60000);
    return BugReport(TextSupport::trimmed(app), trimmedPrefix(version, 40), trimmedPrefix(os, 120),
        trimmedPrefix(message, messageLimit), optionalField(email, emailLimit),
        optionalField(error, errorLimit), log, optionalField(locale, 20), kind, crashText);
}

QByteArray encoded(const BugReport& report)
{
    QJsonObject object{
        {QStringLiteral("app"), report.app},
        {QStringLiteral("version"), report.version},
        {QStringLiteral("os"), report.os},
        {QStringLiteral("message"), report.message},
        {QStringLiteral("kind"), report.kind},
    };
    insertOptional(object, QStringLiteral("email"), report.email);
    insertOptional(object, QStringLiteral("error"), report.error);
    insertOptional(object, QStringLiteral("log"), report.log);
    insertOptional(object, QStringLiteral("crash"), report.crash);
    insertOptional(object, QStringLiteral("locale"), report.locale);
    QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // In compact JSON a "/" can only stand inside a string, where "\/" is its escape.
    body.replace("/", "\\/");
    return body;
}

std::optional<BugReport> decoded(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    for (const char* key : {"app", "version", "os", "message", "kind"}) {
        if (!object.value(QLatin1String(key)).isString())
            return std::nullopt;
    }
    const auto text = [&](const char* key) { return object.value(QLatin1String(key)).toString(); };
    return BugReport(text("app"), text("version"), text("os"), text("message"),
        readOptional(object, QStringLiteral("email")),
        readOptional(object, QStringLiteral("error")), readOptional(object, QStringLiteral("log")),
        readOptional(object, QStringLiteral("locale")), text("kind"),
        readOptional(object, QStringLiteral("crash")));
}

HttpRequest request(const BugReport& report, const BugReportDestination& destination)
{
    if (!destination.isUsable())
        throw std::invalid_argument("the report destination is not configured");
    HttpRequest result;
    result.method = "POST";
    result.url = destination.endpoint;
    result.setHeader("Content-Type", "application/json");
    result.setHeader("X-Vocapel-Token", destination.token.toLatin1());
    result.body = encoded(report);
    // The session's own limit only bounds silence; the whole exchange is bounded too.
    result.timeout = uploadTimeout;
    result.totalTimeout = uploadTimeout;
    return result;
}

BugReportOutcome send(
    const BugReport& report, HTTPSession& session, const BugReportDestination& destination)
{
    try {
        const HttpResult result = session.data(request(report, destination));
        // Below 100 no status line arrived: that is no HTTP answer.
        if (result.response.status < 100)
            return outcome(std::nullopt);
        return outcome(result.response.status);
    } catch (...) {
        return BugReportOutcome::failed;
    }
}

BugReportOutcome outcome(std::optional<int> status)
{
    if (!status)
        return BugReportOutcome::failed;
    switch (*status) {
    case 200:
        return BugReportOutcome::sent;
    case 429:
        return BugReportOutcome::rateLimited;
    case 400:
    case 401:
    case 413:
    case 415:
        return BugReportOutcome::rejected;
    default:
        return BugReportOutcome::failed;
    }
}

} // namespace vocapel::BugReportSupport
