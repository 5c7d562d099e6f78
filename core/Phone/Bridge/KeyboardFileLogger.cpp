#include "Phone/Bridge/KeyboardFileLogger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QTimeZone>

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>

namespace vocapel {

namespace {

// One lock for every logger of the process, whatever its file.
QMutex& sharedLock()
{
    static QMutex mutex;
    return mutex;
}

// Numeric fields in a fixed locale, so the user's settings never change the stamp. Used
// only under the shared lock.
class StampFormatter {
public:
    StampFormatter()
    {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale posix("en_US_POSIX");
        m_format = std::make_unique<icu::SimpleDateFormat>(
            icu::UnicodeString(u"yyyy-MM-dd HH:mm:ss.SSS"), posix, status);
        if (U_FAILURE(status)) {
            m_format.reset();
            return;
        }
        status = U_ZERO_ERROR;
        auto* calendar = new icu::GregorianCalendar(posix, status);
        if (U_SUCCESS(status))
            m_format->adoptCalendar(calendar);
        else
            delete calendar;
    }

    QString format(const QDateTime& at)
    {
        if (!m_format)
            return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        followLocalZone();
        icu::UnicodeString out;
        m_format->format(UDate(at.toMSecsSinceEpoch()), out);
        return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
    }

private:
    // The device's zone can change while the process runs: follow it on every call.
    void followLocalZone()
    {
        const QByteArray id = QTimeZone::systemTimeZoneId();
        if (id == m_zoneID && !id.isEmpty())
            return;
        m_zoneID = id;
        std::unique_ptr<icu::TimeZone> zone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString())));
        if (*zone == icu::TimeZone::getUnknown())
            zone.reset(icu::TimeZone::detectHostTimeZone());
        m_format->adoptTimeZone(zone.release());
    }

    std::unique_ptr<icu::SimpleDateFormat> m_format;
    QByteArray m_zoneID;
};

QString stamp(const QDateTime& at)
{
    static StampFormatter formatter;
    return formatter.format(at);
}

// The newest whole lines of at most `retained` bytes: everything after the first line feed
// of the last retained + 1 bytes, or nothing when they hold none.
QByteArray keptTail(const QByteArray& last)
{
    const qsizetype feed = last.indexOf('\n');
    return feed < 0 ? QByteArray() : last.sliced(feed + 1);
}

} // namespace

KeyboardFileLogger::KeyboardFileLogger(QUrl url, qint64 maxBytes, qint64 retainedBytes)
    : m_url(std::move(url))
    , m_maxBytes(std::max<qint64>(maxBytes, 1))
    , m_retainedBytes(std::max<qint64>(std::min(maxBytes, retainedBytes), 1))
{
}

void KeyboardFileLogger::append(const QString& message, const QDateTime& at) const noexcept
{
    try {
        QMutexLocker locker(&sharedLock());
        appendLocked(message, at);
    } catch (...) {
        // A line that cannot be written is lost; logging never fails its caller.
    }
}

void KeyboardFileLogger::appendLocked(const QString& message, const QDateTime& at) const
{
    const QString path = m_url.toLocalFile();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    // Unbuffered: each read and write goes straight to the file, so cutting back reads
    // only the tail it keeps and a failed write is seen at once.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return;
    const qint64 size = file.size();
    if (!file.seek(size))
        return;
    if (size > m_maxBytes) {
        if (!file.seek(size - m_retainedBytes - 1))
            return;
        const QByteArray kept = keptTail(file.read(m_retainedBytes + 1));
        if (!file.seek(0) || file.write(kept) != kept.size() || !file.resize(kept.size()))
            return;
    }
    QString cleaned = message;
    cleaned.replace(u'\r', u' ');
    cleaned.replace(u'\n', u' ');
    const QByteArray line = (stamp(at) + u' ' + cleaned + u'\n').toUtf8();
    if (!file.seek(file.size()))
        return;
    file.write(line);
}

} // namespace vocapel
