// Usage statistics of the data store.
#include "DataStore.h"

#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"
#include "Foundation/TextSupport.h"
#include "History/DailyUsage.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>
#include <map>

namespace vocapel {
namespace {

const QString statsFileName = dataFileName(DataFile::stats);

using UsageMap = std::map<QString, DailyUsage>;

// The count a stored number stands for: a whole number that a 64-bit count holds
// (a hand-edited or damaged file may hold 1e19 or 0.5).
std::optional<qint64> wholeCount(double value)
{
    // 2^63 is exact as a double; every whole double below it converts exactly. 2^63
    // itself is how the largest count (a saturated sum) reads back.
    constexpr double limit = 9223372036854775808.0;
    if (!(value >= -limit && value <= limit) || value != std::floor(value))
        return std::nullopt;
    return value == limit ? std::numeric_limits<qint64>::max() : qint64(value);
}

// Counts never wrap: a sum past the range stays at its end.
qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// None when the file's content is not a map of days to complete entries.
std::optional<UsageMap> decodeUsage(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    UsageMap map;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QJsonValue req = entry.value(QStringLiteral("req"));
        const QJsonValue sec = entry.value(QStringLiteral("sec"));
        if (!it.value().isObject() || !req.isDouble() || !sec.isDouble())
            return std::nullopt;
        const auto count = wholeCount(req.toDouble());
        if (!count)
            return std::nullopt;
        // Days written before Gemini's requests were counted have none; a damaged count
        // is no reason to give up the day's other numbers.
        const QJsonValue gem = entry.value(QStringLiteral("gem"));
        const auto gemini = gem.isDouble() ? wholeCount(gem.toDouble()) : std::nullopt;
        map[it.key()] = DailyUsage{*count, sec.toDouble(), gemini.value_or(0)};
    }
    return map;
}

QString dayKey(const QDateTime& date)
{
    return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

void DataStore::addUsage(double seconds, const QDateTime& date, ModelProvider provider)
{
    std::lock_guard guard(m_lock);
    const QString path = filePath(statsFileName);
    UsageMap map;
    if (const auto bytes = FileSupport::readBytes(path)) {
        if (auto decoded = decodeUsage(*bytes)) {
            map = std::move(*decoded);
        } else {
            // Keep the old statistics for the user instead of overwriting them.
            const QString aside = FileSupport::brokenFileName(statsFileName);
            logUnlocked(QStringLiteral("stats: unreadable file moved to ") + aside);
            if (!QDir(m_directory).rename(statsFileName, aside))
                throw FileError(FileError::Kind::moveFailed, path);
        }
    }
    DailyUsage& day = map[dayKey(date)];
    day.req = saturatingAdd(day.req, 1);
    if (provider == ModelProvider::gemini)
        day.gem = saturatingAdd(day.gem, 1);
    day.sec = TextSupport::roundedHalfAwayFromZero(day.sec + seconds, 1);

    QJsonObject object;
    for (const auto& [key, usage] : map)
        object.insert(key,
            QJsonObject{{QStringLiteral("gem"), usage.gem}, {QStringLiteral("req"), usage.req},
                {QStringLiteral("sec"), usage.sec}});
    FileSupport::writeAtomically(path, FileSupport::prettySortedJsonWithoutNewline(object));
}

UsageSummary DataStore::usageSummary(const QDateTime& date)
{
    std::lock_guard guard(m_lock);
    UsageMap map;
    if (const auto bytes = FileSupport::readBytes(filePath(statsFileName)))
        map = decodeUsage(*bytes).value_or(UsageMap());
    const QString day = dayKey(date);
    const QString month = day.left(7);
    UsageSummary summary;
    if (const auto today = map.find(day); today != map.end()) {
        summary.todayRequests = today->second.req;
        summary.todaySeconds = today->second.sec;
        summary.todayGeminiRequests = today->second.gem;
    }
    for (const auto& [key, usage] : map) {
        summary.totalRequests = saturatingAdd(summary.totalRequests, usage.req);
        summary.totalSeconds += usage.sec;
        if (key.startsWith(month)) {
            summary.monthRequests = saturatingAdd(summary.monthRequests, usage.req);
            summary.monthSeconds += usage.sec;
        }
    }
    return summary;
}

} // namespace vocapel
