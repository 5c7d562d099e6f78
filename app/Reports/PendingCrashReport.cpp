#include "Reports/PendingCrashReport.h"

#include "Foundation/FileError.h"
#include "Foundation/LogTimestamp.h"
#include "Reports/BugReportEnvironment.h"
#include "Reports/BugReportSupport.h"
#include "Reports/CrashDetector.h"
#include "Storage/AppLogger.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

namespace vocapel {

namespace {

QString readUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(FileError::Kind::readFailed, path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(FileError::Kind::readFailed, path, file.errorString());
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FileError(FileError::Kind::readFailed, path, QStringLiteral("UTF-8 ではありません"));
    return text;
}

} // namespace

QString PendingCrashReport::message(const QDateTime& launchedAt)
{
    return QStringLiteral("自動: 前回の予期しない終了（") + localTimestamp(launchedAt)
        + QStringLiteral(" に起動した回）");
}

BugReport PendingCrashReport::report(const std::optional<QString>& error, AppLogger& logger,
    const QString& homeDirectory, const QString& userName) const
{
    const QString crash = CrashDetector::trimmedCrashText(
        CrashDetector::scrubbed(readUtf8(file), homeDirectory, userName));
    const QString log = CrashDetector::trimmedCrashText(
        CrashDetector::scrubbed(logger.tail(BugReportSupport::logLines), homeDirectory, userName));
    return BugReportSupport::make(QStringLiteral("mac"), marker.version, BugReportEnvironment::os(),
        message(marker.launchedAt), std::nullopt, error, log, true, QLocale().name(),
        QStringLiteral("crash"), crash);
}

} // namespace vocapel
