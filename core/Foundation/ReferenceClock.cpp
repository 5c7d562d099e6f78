#include "Foundation/ReferenceClock.h"

#include <QTimeZone>
#include <cmath>

namespace vocapel::ReferenceClock {

namespace {

const QDateTime& referenceDate()
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return reference;
}

} // namespace

double seconds(const QDateTime& date)
{
    return double(referenceDate().msecsTo(date)) / 1000.0;
}

QDateTime date(double seconds)
{
    return referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0)));
}

double now()
{
    return seconds(QDateTime::currentDateTimeUtc());
}

} // namespace vocapel::ReferenceClock
