#include "Phone/CustomKeys/TemplateExpander.h"

#include "Foundation/TextSupport.h"

#include <unicode/gregocal.h>
#include <unicode/regex.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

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

icu::UnicodeString unicode(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString qString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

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

icu::TimeZone* icuZone(const QTimeZone& zone, const QDateTime& now)
{
    const QTimeZone known = zone.isValid() ? zone : QTimeZone::systemTimeZone();
    icu::TimeZone* result
        = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(known.id().toStdString()));
    if (*result == icu::TimeZone::getUnknown()) {
        // A zone ICU does not know by name (a fixed offset): keep its offset at that moment.
        delete result;
        result = new icu::SimpleTimeZone(known.offsetFromUtc(now) * 1000,
            icu::UnicodeString::fromUTF8(known.id().toStdString()));
    }
    return result;
}

// Formats with ICU patterns, the Gregorian calendar and the given zone and locale.
class DateFormatter {
public:
    DateFormatter(const QLocale& locale, const QTimeZone& zone, const QDateTime& now)
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale icuLocale
            = icu::Locale::forLanguageTag(locale.bcp47Name().toStdString(), status);
        status = U_ZERO_ERROR;
        m_format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(), icuLocale, status);
        if (U_FAILURE(status)) {
            m_format.reset();
            return;
        }
        status = U_ZERO_ERROR;
        auto* calendar = new icu::GregorianCalendar(icuZone(zone, now), icuLocale, status);
        if (U_FAILURE(status)) {
            delete calendar;
            m_format.reset();
            return;
        }
        m_format->adoptCalendar(calendar);
    }

    QString format(const QString& pattern, UDate moment)
    {
        if (!m_format)
            return {};
        m_format->applyPattern(unicode(pattern));
        icu::UnicodeString out;
        m_format->format(moment, out);
        return qString(out);
    }

private:
    std::unique_ptr<icu::SimpleDateFormat> m_format;
};

} // namespace

TemplateExpansion expand(
    const QString& text, const QDateTime& now, const QLocale& locale, const QTimeZone& timeZone)
{
    const QList<Token> found = tokens(text);
    if (found.isEmpty())
        return TemplateExpansion{text, std::nullopt};
    DateFormatter formatter(locale, timeZone, now);
    const UDate moment = UDate(now.toMSecsSinceEpoch());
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
            add(formatter.format(*each.format, moment));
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
