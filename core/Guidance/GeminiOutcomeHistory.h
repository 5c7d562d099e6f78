#pragma once

#include "Foundation/DataFile.h"
#include "Guidance/TierAssessment.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// The outcomes of recent Gemini requests (a success, or a failure on the provider's
// side), newest first, from which the free-tier estimate is made. With a file, every
// recorded outcome rewrites "gemini_outcomes.json"; without one it lives in memory only.
class GeminiOutcomeHistory {
public:
    struct Outcome {
        QDateTime at;
        bool googleFailure = false;

        bool operator==(const Outcome&) const = default;
    };

    static constexpr int maxOutcomes = 50;
    static constexpr qint64 retentionSeconds = 604800;

    static QString fileName() { return dataFileName(DataFile::geminiOutcomes); }

    // An empty history in memory only.
    GeminiOutcomeHistory() = default;
    // With a file path, the file's outcomes are taken and `outcomes` is ignored; a missing
    // or unreadable file gives an empty history. Either way the list is pruned as of `now`.
    GeminiOutcomeHistory(
        QList<Outcome> outcomes, std::optional<QString> filePath, const QDateTime& now);

    const QList<Outcome>& outcomes() const { return m_outcomes; }
    const std::optional<QString>& filePath() const { return m_filePath; }

    // Adds the outcome, prunes as of `at` and rewrites the file. Throws FileError when
    // the file cannot be written; the outcome is then kept in memory all the same.
    void record(bool googleFailure, const QDateTime& at);

    TierAssessment assessment(const QDateTime& now, qint64 todayRequests) const;

    // The file's format: a compact JSON array of {"at": seconds since 2001-01-01 UTC,
    // "googleFailure": bool}. The reader is strict: any malformed element gives none.
    static QByteArray encode(const QList<Outcome>& outcomes);
    static std::optional<QList<Outcome>> decode(const QByteArray& bytes);

private:
    // At most 7 days old (inclusive), newest first, the 50 newest.
    static QList<Outcome> retained(QList<Outcome> outcomes, const QDateTime& now);

    QList<Outcome> m_outcomes;
    std::optional<QString> m_filePath;
};

} // namespace vocapel
