#include "RuntimeDirectory.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vocapel::RuntimeDirectory {

QString problem(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QStringLiteral("not an absolute path");
    struct stat info { };
    // lstat: a link could be turned to another folder after the check.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        const int error = errno;
        return QString::fromLocal8Bit(std::strerror(error));
    }
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a symbolic link");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("not a folder");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("owned by uid %1").arg(info.st_uid);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("writable by others (mode %1)")
            .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

QString fallbackPath()
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("vocapel-runtime-") + QString::number(::geteuid()));
}

QString choose(const LogSink& log)
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString sessionProblem = session.isEmpty() ? QStringLiteral("not set") : problem(session);
    if (sessionProblem.isEmpty())
        return session;

    const QString fallback = fallbackPath();
    // Made with its final mode, so it is never open to others, not even for a moment; one
    // that already exists must pass the same check (another user may have made it first).
    if (::mkdir(QFile::encodeName(fallback).constData(), 0700) != 0 && errno != EEXIST) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        log(QStringLiteral("runtime folder: XDG_RUNTIME_DIR unusable (%1); fallback %2 FAILED: %3")
                .arg(sessionProblem, fallback, reason));
        return {};
    }
    const QString fallbackProblem = problem(fallback);
    if (!fallbackProblem.isEmpty()) {
        log(QStringLiteral("runtime folder: XDG_RUNTIME_DIR unusable (%1); fallback %2 FAILED: %3")
                .arg(sessionProblem, fallback, fallbackProblem));
        return {};
    }
    log(QStringLiteral("runtime folder: XDG_RUNTIME_DIR unusable (%1); using %2")
            .arg(sessionProblem, fallback));
    return fallback;
}

} // namespace vocapel::RuntimeDirectory
