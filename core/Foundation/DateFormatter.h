#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <memory>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace vocapel {

// Formats moments with ICU date patterns ("yyyy-MM-dd HH.mm"), the Gregorian calendar, a
// locale and a zone. QDateTime::toString reads another pattern syntax, so the patterns
// users write go through here.
class DateFormatter {
public:
    // `localeTag` is a BCP 47 tag ("ja-JP"; "en-US-u-va-posix" for en_US_POSIX). An invalid
    // zone means the system's. `now` picks the offset of a zone ICU does not know by name.
    DateFormatter(const QString& localeTag, const QTimeZone& zone, const QDateTime& now);
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;

    // The moment in `pattern`; empty when ICU could not be set up.
    QString format(const QString& pattern, const QDateTime& moment);

    // The BCP 47 tag of ICU's en_US_POSIX: fixed English names and digits.
    static QString posixLocaleTag();

private:
    std::unique_ptr<icu::SimpleDateFormat> m_format;
};

} // namespace vocapel
