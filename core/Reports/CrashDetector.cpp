#include "CrashDetector.h"

#include "Foundation/TextSupport.h"

namespace vocapel::CrashDetector {

QString scrubbed(const QString& text, const QString& homeDirectory, const QString& userName)
{
    QString result = text;
    if (!homeDirectory.isEmpty())
        result.replace(homeDirectory, QStringLiteral("~"), Qt::CaseSensitive);
    if (TextSupport::graphemeCount(userName) >= 2)
        result.replace(userName, QStringLiteral("<user>"), Qt::CaseSensitive);
    return result;
}

QString trimmedCrashText(const QString& text)
{
    return TextSupport::prefixGraphemes(text, crashLimit);
}

std::optional<QString> pendingCrashFile(const std::optional<RunningMarker>& marker,
    bool isProcessAlive, const QList<CrashLogCandidate>& candidates,
    const std::optional<QString>& lastHandledFile)
{
    if (!marker || isProcessAlive)
        return std::nullopt;
    const CrashLogCandidate* chosen = nullptr;
    for (const CrashLogCandidate& candidate : candidates) {
        if (candidate.modified < marker->launchedAt)
            continue;
        // Strictly later only: the first listed wins among equal dates.
        if (!chosen || candidate.modified > chosen->modified)
            chosen = &candidate;
    }
    if (!chosen || chosen->name == lastHandledFile)
        return std::nullopt;
    return chosen->name;
}

} // namespace vocapel::CrashDetector
