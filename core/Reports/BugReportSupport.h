#pragma once

#include "Net/HTTPSession.h"
#include "Reports/BugReport.h"
#include "Reports/BugReportDestination.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vocapel::BugReportSupport {

// Limits in user-perceived characters (grapheme clusters).
inline constexpr int messageLimit = 2000;
inline constexpr int emailLimit = 200;
inline constexpr int errorLimit = 500;
inline constexpr int logLimit = 32000;
inline constexpr int logLines = 200;
// How long one upload may take, connection to last byte.
inline constexpr std::chrono::seconds uploadTimeout{15};

// The last `lines` lines of a text, split at "\n" (a final empty piece dropped), joined
// with "\n" and without a final newline. Fewer than 1 line or an empty text gives "".
QString tail(const QString& text, int lines);

// A report with every field cleaned and cut: trimmed (except the crash text), cut to its
// limit (version 40, os 120, locale 20, crash 60000 characters), the log tailed to 200 lines
// and then to its newest 32000 characters; optional fields that end up empty are absent.
BugReport make(const QString& app, const QString& version, const QString& os,
    const QString& message, const std::optional<QString>& email,
    const std::optional<QString>& error, const std::optional<QString>& logText, bool attachLog,
    const std::optional<QString>& locale, const QString& kind, const std::optional<QString>& crash);

// The request body: one compact JSON object, absent fields left out (never null), every "/"
// written as "\/".
QByteArray encoded(const BugReport& report);
// Reads a body back; none unless the five always-present members are strings.
std::optional<BugReport> decoded(const QByteArray& body);

// The POST of `report` to the destination, with its token. Throws std::invalid_argument
// when the destination is not usable, so no request ever leaves without a valid token.
HttpRequest request(const BugReport& report, const BugReportDestination& destination);

// Builds and performs the request once (blocking: call it off the main thread) and maps
// the answer. Never throws: an unusable destination, a transport failure or any status
// but 200, 400, 401, 413, 415 and 429 is `failed`. Nothing is logged.
BugReportOutcome send(
    const BugReport& report, HTTPSession& session, const BugReportDestination& destination);

// 200 `sent`, 429 `rateLimited`, 400/401/413/415 `rejected`, anything else or no HTTP
// response at all `failed`.
BugReportOutcome outcome(std::optional<int> status);

} // namespace vocapel::BugReportSupport
