#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// One report for the maker's report service: a manual error report ("bug") or a crash
// report ("crash"). Built through BugReportSupport::make, which cleans and cuts the fields.
struct BugReport {
    // The sending application's platform tag.
    QString app;
    QString version;
    // Operating system and hardware model.
    QString os;
    // A one-paragraph summary composed by the sender.
    QString message;
    // A contact address; the program never fills it.
    std::optional<QString> email;
    // The last error text the user saw.
    std::optional<QString> error;
    // The tail of the program's log.
    std::optional<QString> log;
    QString kind;
    // The crash log text, for crash reports.
    std::optional<QString> crash;
    std::optional<QString> locale;

    BugReport() = default;
    // Stores its arguments unchanged; note that `locale` comes before `kind` and `crash`.
    BugReport(QString app, QString version, QString os, QString message,
        std::optional<QString> email, std::optional<QString> error, std::optional<QString> log,
        std::optional<QString> locale, QString kind, std::optional<QString> crash)
        : app(std::move(app))
        , version(std::move(version))
        , os(std::move(os))
        , message(std::move(message))
        , email(std::move(email))
        , error(std::move(error))
        , log(std::move(log))
        , kind(std::move(kind))
        , crash(std::move(crash))
        , locale(std::move(locale))
    {
    }

    bool operator==(const BugReport&) const = default;
};

// What became of one upload. Only `sent` means the service took the report.
enum class BugReportOutcome { sent, rateLimited, rejected, failed };

// The case name, as log lines print it ("rateLimited").
QString toString(BugReportOutcome outcome);

} // namespace vocapel
