#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <chrono>

namespace vocapel::test {

// One run of the built `vocapel` executable.
struct VocapelRun {
    // False when the process could not start or did not end in time (it is then killed).
    bool finished = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    std::chrono::milliseconds elapsed{0};

    // Standard output as text, split at line feeds, without the empty piece after the last.
    QStringList lines() const;
};

// The path of the executable in the build tree.
QString vocapelExecutable();

// The test's environment with a home, data and configuration folder of its own under
// `root`, no provider origins from outside and numbers formatted the German way (so any
// locale-dependent formatting shows). The keyring's session bus is kept.
QProcessEnvironment vocapelEnvironment(const QString& root);

// The program's data directory in such an environment.
QString vocapelDataDirectory(const QString& root);

// Runs the executable with the argument list (the program path is added) and waits.
VocapelRun runVocapel(const QStringList& arguments, const QProcessEnvironment& environment,
    std::chrono::milliseconds timeout = std::chrono::seconds(60));

} // namespace vocapel::test
