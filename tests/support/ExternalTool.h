#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel::test {

// Runs an installed command-line tool (python3, sox, ffprobe ...) with an argument list.
struct ToolRun {
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// The tool's full path, or nothing when it is not installed.
std::optional<QString> findTool(const QString& name);

// Runs the program and waits up to `timeoutMs`; a start failure or time-out gives an
// exit code of -1.
ToolRun runTool(const QString& program, const QStringList& arguments, int timeoutMs = 30000);

} // namespace vocapel::test
