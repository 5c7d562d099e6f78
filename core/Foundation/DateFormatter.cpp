#include "Foundation/DateFormatter.h"

#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace vocapel {

namespace {

icu::UnicodeString unicode(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString qString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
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

} // namespace

DateFormatter::DateFormatter(const QString& localeTag, const QTimeZone& zone, const QDateTime& now)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale = icu::Locale::forLanguageTag(localeTag.toStdString(), status);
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

DateFormatter::~DateFormatter() = default;

QString DateFormatter::format(const QString& pattern, const QDateTime& moment)
{
    if (!m_format)
        return {};
    m_format->applyPattern(unicode(pattern));
    icu::UnicodeString out;
    m_format->format(UDate(moment.toMSecsSinceEpoch()), out);
    return qString(out);
}

QString DateFormatter::posixLocaleTag()
{
    return QStringLiteral("en-US-u-va-posix");
}

} // namespace vocapel
