#include "platform/xdg/SystemLoginItemService.h"

#include "Foundation/AppIdentity.h"
#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vocapel {

namespace {

QString defaultConfigDirectory()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The variable counts only when it holds an absolute path.
    if (QDir::isAbsolutePath(configured))
        return configured;
    return QDir::home().filePath(QStringLiteral(".config"));
}

// One argument of an Exec line: quoted, with the characters that are special inside the
// quotes escaped, then escaped again as the value of a string key; "%" is doubled because
// it starts a field code.
QString execArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    QString value;
    for (const QChar c : QStringLiteral("\"") + quoted + QStringLiteral("\"")) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('%'))
            value += QStringLiteral("%%");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return value;
}

} // namespace

SystemLoginItemService::SystemLoginItemService(QString configDirectory, QString executable)
    : m_configDirectory(
        configDirectory.isEmpty() ? defaultConfigDirectory() : std::move(configDirectory))
    , m_executable(
          executable.isEmpty() ? QCoreApplication::applicationFilePath() : std::move(executable))
{
}

QString SystemLoginItemService::entryPath() const
{
    return QDir(m_configDirectory)
        .filePath(QStringLiteral("autostart/") + AppIdentity::bundleIdentifier()
            + QStringLiteral(".desktop"));
}

QByteArray SystemLoginItemService::entry(const QString& executable)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Vocapel\n"
                                        "Name[ja]=ボカペル\n"
                                        "Exec=%1\n"
                                        "Terminal=false\n")
                             .arg(execArgument(QFileInfo(executable).absoluteFilePath()));
    return text.toUtf8();
}

LoginItemServiceStatus SystemLoginItemService::status()
{
    return QFileInfo(entryPath()).isFile() ? LoginItemServiceStatus::enabled
                                           : LoginItemServiceStatus::notRegistered;
}

void SystemLoginItemService::registerItem()
{
    const QString path = entryPath();
    FileSupport::makeDirectory(QFileInfo(path).path());
    FileSupport::writeAtomically(path, entry(m_executable));
}

void SystemLoginItemService::unregisterItem()
{
    const QString path = entryPath();
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.remove())
        throw FileError(FileError::Kind::removeFailed, path, file.errorString());
}

} // namespace vocapel
