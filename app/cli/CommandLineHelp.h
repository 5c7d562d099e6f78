#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the executable answers without running at all: its usage, its version, or the line
// for an option it does not know.
namespace vocapel::CommandLineHelp {

struct Answer {
    // The text to print on standard output, without the last line feed.
    QString text;
    int exitStatus = 0;
    bool operator==(const Answer&) const = default;
};

// For the whole argument list (the program path first): "--help" or "-h" anywhere gives
// the usage, else "--version" the version, both with status 0; else the first option that
// neither the modes nor the toolkit know gives one error line and status 1. A value that
// follows an option taking one is never taken for an option. None: go on and run.
std::optional<Answer> answer(const QStringList& arguments, const QString& version);

QString usage();
QString versionLine(const QString& version);
QString unknownOption(const QString& option);

} // namespace vocapel::CommandLineHelp
