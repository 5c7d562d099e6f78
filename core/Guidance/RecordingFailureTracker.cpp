#include "Guidance/RecordingFailureTracker.h"

namespace vocapel {

void RecordingFailureTracker::failed(const std::optional<QString>& timestamp, const QDateTime& at)
{
    if (!timestamp)
        return;
    Failure& failure = failures[*timestamp];
    if (failure.count == 0)
        failure.firstFailure = at;
    ++failure.count;
}

void RecordingFailureTracker::succeeded(const QString& timestamp, const QDateTime& at)
{
    successes.insert(timestamp, at);
    while (successes.size() > keptSuccesses) {
        auto oldest = successes.begin();
        for (auto success = successes.begin(); success != successes.end(); ++success) {
            if (success.value() < oldest.value())
                oldest = success;
        }
        successes.erase(oldest);
    }
}

std::optional<QString> RecordingFailureTracker::hint(
    const std::optional<QString>& timestamp, const RecentAPIErrorKind& kind) const
{
    if (kind.type == RecentAPIErrorKind::Type::blocked || !timestamp)
        return std::nullopt;
    const auto failure = failures.constFind(*timestamp);
    if (failure == failures.cend() || failure->count < 3)
        return std::nullopt;
    for (auto success = successes.cbegin(); success != successes.cend(); ++success) {
        if (success.key() != *timestamp && success.value() > failure->firstFailure)
            return QStringLiteral("この録音だけ失敗が続いています。話した内容が Google "
                                  "の安全判定に引っかかっている可能性があります。言い方を変えて録"
                                  "り直すと通ることがあります。");
    }
    return std::nullopt;
}

} // namespace vocapel
