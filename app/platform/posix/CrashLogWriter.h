#pragma once

#include <QDateTime>
#include <QString>

namespace vocapel::CrashLogWriter {

// Where crash logs are kept: "$XDG_STATE_HOME/Vocapel/DiagnosticReports", with
// "~/.local/state" when the variable is unset or not an absolute path.
QString defaultDirectory();

// The file name a crash of this process writes: "Vocapel-<launch time>-<pid>.ips", the
// launch time in local time as "yyyy-MM-dd-HHmmss".
QString fileName(const QDateTime& launchedAt, qint64 pid);

// Makes `directory` (owner-only where it creates folders) and installs a handler for
// SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT that writes the signal and a backtrace to
// `directory`/fileName(launchedAt, own pid), then lets the signal end the process as it
// would have without the handler. The handler runs on an alternate stack of the calling
// thread, so a stack overflow there is still logged. Returns the file's path, or an empty
// text when the folder cannot be made (no handler is installed then).
QString install(const QString& directory, const QDateTime& launchedAt, const QString& version);

} // namespace vocapel::CrashLogWriter
