#include "Phone/CustomKeys/TemplateExpander.h"

#include "Foundation/DateFormatter.h"
#include "Foundation/TextSupport.h"

#include <unicode/regex.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace vocapel::TemplateExpander {

namespace {

struct Token {
    qsizetype start = 0;
    qsizetype end = 0;
    // The date pattern of the replacement; absent for {cursor}.
    std::optional<QString> format;
    QString label;
};

// Compiled once; each call makes its own matcher, so threads never share one.
const icu::RegexPattern* pattern()
{
    static const std::unique_ptr<icu::RegexPattern> compiled = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> result(
            icu::RegexPattern::compile(icu::UnicodeString(u"\\{([^}]*)\\}"), 0, status));
        return U_SUCCESS(status) ? std::move(result) : nullptr;
    }();
    return compiled.get();
}

std::optional<Token> token(const QString& inside)
{
    const qsizetype colon = inside.indexOf(u':');
    const bool hasArgument = colon >= 0;
    const QString name = hasArgument ? inside.first(colon) : inside;
    const QString argument = hasArgument ? inside.sliced(colon + 1) : QString();
    if (name == u"date")
        return Token{0, 0, hasArgument ? argument : u"yyyy/M/d"_s, u"日付"_s};
    if (name == u"time")
        return Token{0, 0, hasArgument ? argument : u"H:mm"_s, u"時刻"_s};
    if (name == u"weekday" && !hasArgument)
        return Token{0, 0, u"EEEE"_s, u"曜日"_s};
    if (name == u"weekday" && argument == u"short")
        return Token{0, 0, u"E"_s, u"曜日"_s};
    if (name == u"cursor" && !hasArgument)
        return Token{0, 0, std::nullopt, QString()};
    return std::nullopt;
}

QList<Token> tokens(const QString& text)
{
    QList<Token> found;
    const icu::RegexPattern* compiled = pattern();
    if (!compiled)
        return found;
    const icu::UnicodeString input(
        false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(input, status));
    if (U_FAILURE(status))
        return found;
    while (matcher->find(status) && U_SUCCESS(status)) {
        const qsizetype start = matcher->start(status);
        const qsizetype end = matcher->end(status);
        const qsizetype insideStart = matcher->start(1, status);
        const qsizetype insideEnd = matcher->end(1, status);
        if (U_FAILURE(status))
            break;
        if (std::optional<Token> recognised
            = token(text.sliced(insideStart, insideEnd - insideStart))) {
            recognised->start = start;
            recognised->end = end;
            found.append(*recognised);
        }
    }
    return found;
}

} // namespace

TemplateExpansion expand(
    const QString& text, const QDateTime& now, const QLocale& locale, const QTimeZone& timeZone)
{
    const QList<Token> found = tokens(text);
    if (found.isEmpty())
        return TemplateExpansion{text, std::nullopt};
    DateFormatter formatter(locale.bcp47Name(), timeZone, now);
    QString output;
    QString tail;
    bool cursorPassed = false;
    const auto add = [&](const QString& piece) {
        output += piece;
        if (cursorPassed)
            tail += piece;
    };
    qsizetype position = 0;
    for (const Token& each : found) {
        add(text.sliced(position, each.start - position));
        if (each.format)
            add(formatter.format(*each.format, now));
        else
            cursorPassed = true;
        position = each.end;
    }
    add(text.sliced(position));
    if (!cursorPassed)
        return TemplateExpansion{output, std::nullopt};
    return TemplateExpansion{output, TextSupport::graphemeCount(tail)};
}

bool containsToken(const QString& text)
{
    return !tokens(text).isEmpty();
}

QString keyLabel(const QString& text)
{
    QString label;
    qsizetype position = 0;
    for (const Token& each : tokens(text)) {
        label += text.sliced(position, each.start - position) + each.label;
        position = each.end;
    }
    return label + text.sliced(position);
}

} // namespace vocapel::TemplateExpander
