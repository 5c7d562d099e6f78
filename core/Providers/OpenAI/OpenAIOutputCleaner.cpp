#include "OpenAIOutputCleaner.h"

#include "Foundation/TextSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace vocapel::OpenAIOutputCleaner {
namespace {

// Members that hold the text when a model answers with an object, most likely first.
const QStringList& textKeys()
{
    static const QStringList keys = {QStringLiteral("text"), QStringLiteral("content"),
        QStringLiteral("本文"), QStringLiteral("message"), QStringLiteral("final_text")};
    return keys;
}

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Lines of the text; a CR LF pair is one break, so Windows line ends are not doubled when
// the lines are joined again with "\n".
QStringList lines(const QString& text)
{
    QStringList result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i]))
            continue;
        result.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    result.append(text.sliced(start));
    return result;
}

std::optional<QJsonObject> parseObject(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QString> firstTextKey(const QJsonObject& stringMembers)
{
    for (const QString& key : textKeys()) {
        const auto found = stringMembers.constFind(key);
        if (found != stringMembers.constEnd())
            return found->toString();
    }
    return std::nullopt;
}

QString unwrapObject(const QString& t)
{
    if (const std::optional<QJsonObject> object = parseObject(t)) {
        QJsonObject strings;
        for (auto it = object->constBegin(); it != object->constEnd(); ++it) {
            if (it->isString())
                strings.insert(it.key(), it.value());
        }
        if (strings.size() == 1)
            return strings.begin()->toString();
        return firstTextKey(strings).value_or(t);
    }

    // An answer cut off inside its string value: close the string and the object.
    if (const std::optional<QJsonObject> completed = parseObject(t + QStringLiteral("\"}"))) {
        const bool allStrings = std::all_of(completed->constBegin(), completed->constEnd(),
            [](const QJsonValue& value) { return value.isString(); });
        if (allStrings) {
            if (const std::optional<QString> text = firstTextKey(*completed))
                return *text;
        }
    }

    // Anything else that starts like an object: take what lies between the braces, after an
    // optional key.
    static const QRegularExpression loose(
        QStringLiteral(R"re(^\{\s*(?:"[^"]*"\s*:\s*)?"?(.*?)"?\s*\}?$)re"),
        QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = loose.match(t);
    if (match.hasMatch())
        return match.captured(1);
    return t;
}

QString unwrapString(const QString& t)
{
    // The JSON reader takes only arrays and objects at the top level: wrap the string in an
    // array and accept exactly one string element.
    QJsonParseError error;
    const QJsonDocument document
        = QJsonDocument::fromJson((QStringLiteral("[") + t + QStringLiteral("]")).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return t;
    const QJsonArray array = document.array();
    if (array.size() != 1 || !array.first().isString())
        return t;
    return array.first().toString();
}

// Removes one pair of marks around the whole text, unless the inside holds another opening
// mark (then the marks belong to the text, as in 「A「B」」 cut short).
bool stripQuotes(QString& t)
{
    static const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("「"), QStringLiteral("」")},
        {QStringLiteral("\""), QStringLiteral("\"")},
        {QStringLiteral("“"), QStringLiteral("”")},
    };
    const qsizetype count = TextSupport::graphemeCount(t);
    if (count <= 1)
        return false;
    const QString first = TextSupport::prefixGraphemes(t, 1);
    const QString last = TextSupport::suffixGraphemes(t, 1);
    for (const auto& [opening, closing] : pairs) {
        if (first != opening || last != closing)
            continue;
        const QString inside = t.mid(first.size(), t.size() - first.size() - last.size());
        if (inside.contains(opening))
            continue;
        t = inside;
        return true;
    }
    return false;
}

bool isBlank(const QString& line)
{
    return TextSupport::trimmed(line).isEmpty();
}

bool stripPreamble(QString& t)
{
    static const QStringList acknowledgements = {QStringLiteral("はい"), QStringLiteral("承知"),
        QStringLiteral("以下"), QStringLiteral("了解"), QStringLiteral("かしこまりました")};
    QStringList pieces = lines(t);
    if (pieces.size() < 2 || TextSupport::graphemeCount(pieces.first()) > 40)
        return false;
    const QString& firstLine = pieces.first();
    const bool acknowledges = std::any_of(acknowledgements.begin(), acknowledgements.end(),
        [&](const QString& word) { return firstLine.startsWith(word); });
    if (!acknowledges)
        return false;
    pieces.removeFirst();
    while (!pieces.isEmpty() && isBlank(pieces.first()))
        pieces.removeFirst();
    t = pieces.join(u'\n');
    return true;
}

} // namespace

Result clean(const QString& content)
{
    QStringList steps;
    QString t = TextSupport::trimmed(content);

    const QString fence = QStringLiteral("```");
    if (t.startsWith(fence) && t.endsWith(fence)) {
        QStringList pieces = lines(t);
        if (pieces.size() >= 2) {
            pieces.removeFirst();
            pieces.removeLast();
            t = TextSupport::trimmed(pieces.join(u'\n'));
            steps.append(QStringLiteral("fence"));
        }
    }

    const QString beforeJSON = t;
    if (t.startsWith(u'{'))
        t = unwrapObject(t);
    else if (t.startsWith(u'"') && t.endsWith(u'"'))
        t = unwrapString(t);
    if (t != beforeJSON)
        steps.append(QStringLiteral("json"));

    if (stripQuotes(t))
        steps.append(QStringLiteral("quotes"));
    if (stripPreamble(t))
        steps.append(QStringLiteral("preamble"));

    Result result;
    result.text = TextSupport::trimmed(t);
    if (!steps.isEmpty())
        result.unwrapped = steps.join(u'+');
    return result;
}

} // namespace vocapel::OpenAIOutputCleaner
