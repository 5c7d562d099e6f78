#include "AppLogger.h"

#include "Foundation/LogTimestamp.h"
#include "Reports/BugReportSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace vocapel {

AppLogger::AppLogger(const QString& directory)
    : m_path(QDir(directory).filePath(QStringLiteral("vocapel.log")))
{
}

void AppLogger::log(const QString& message)
{
    std::lock_guard guard(m_lock);
    const QFileInfo info(m_path);
    if (info.exists() && info.size() > sizeLimit) {
        if (!QFile::remove(m_path))
            return;
    }
    const QByteArray line = (localTimestamp(QDateTime::currentDateTime()) + QLatin1Char(' ')
        + message + QLatin1Char('\n'))
                                .toUtf8();
    // Append mode puts every write at the end of the file, so lines from other loggers
    // of the same file never overwrite each other.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(line);
}

QString AppLogger::tail(int lines)
{
    std::lock_guard guard(m_lock);
    if (lines < 1)
        return {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        return {};
    return BugReportSupport::tail(text, lines);
}

} // namespace vocapel
