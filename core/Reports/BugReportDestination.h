#pragma once

#include <QString>
#include <QUrl>

class QSettings;

namespace vocapel {

// Where reports go and the access token that goes with them. Neither is built into the
// program: both are user defaults, so no secret sits in the source or the binary.
//   "vocapel.bugReport.origin": the service's origin, "https://host[:port]" (plain "http"
//       only to a loopback host); reports are posted to its "/api/report";
//   "vocapel.bugReport.token": 32 lowercase hexadecimal digits.
struct BugReportDestination {
    static inline const QString originKey = QStringLiteral("vocapel.bugReport.origin");
    static inline const QString tokenKey = QStringLiteral("vocapel.bugReport.token");

    // The full URL posted to; empty when the origin is unusable.
    QUrl endpoint;
    QString token;

    // Reads both defaults; an unusable origin gives an empty endpoint.
    static BugReportDestination fromSettings(const QSettings& settings);
    // "origin" + "/api/report" when `origin` is a bare HTTPS origin (or HTTP on a loopback
    // host), with no user, path beyond "/", query or fragment; an empty URL otherwise.
    static QUrl endpointFor(const QString& origin);
    // A usable endpoint and a well-formed token: only then is a request built.
    bool isUsable() const;

    bool operator==(const BugReportDestination&) const = default;
};

} // namespace vocapel
