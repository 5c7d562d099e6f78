// The applications of the XDG data folders: the desktop entries of their "applications"
// folders, with icons from the desktop's icon theme, the default "hicolor" theme or the
// "pixmaps" folders.

#include "platform/InstalledApplications.h"

#include "Shell/Launcher/DesktopEntry.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace vocapel::InstalledApplications {

namespace {

QString absoluteFolder(const QString& path)
{
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

// Every size of the icon `name` in the "hicolor" theme and the "pixmaps" folder of the
// data folders.
QIcon iconInFolders(const QString& name, const QStringList& folders)
{
    QIcon icon;
    for (const QString& folder : folders) {
        const QDir hicolor(folder + QStringLiteral("/icons/hicolor"));
        for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const char* extension : {".svg", ".png"}) {
                const QString file
                    = hicolor.filePath(size + QStringLiteral("/apps/") + name + extension);
                if (QFileInfo::exists(file))
                    icon.addFile(file);
            }
        }
        for (const char* extension : {".png", ".svg", ".xpm"}) {
            const QString file = folder + QStringLiteral("/pixmaps/") + name + extension;
            if (QFileInfo::exists(file))
                icon.addFile(file);
        }
    }
    return icon;
}

QIcon iconFor(const QString& value, const QStringList& folders)
{
    if (value.isEmpty())
        return {};
    if (QDir::isAbsolutePath(value))
        return QFileInfo::exists(value) ? QIcon(value) : QIcon();
    // A name, though some entries give it with the file's extension.
    QString name = value;
    for (const char* extension : {".png", ".svg", ".xpm"}) {
        if (name.endsWith(QLatin1String(extension)))
            name.chop(4);
    }
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull())
        return themed;
    return iconInFolders(name, folders);
}

void sortByName(QList<Application>& applications)
{
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(
        applications.begin(), applications.end(), [&](const Application& a, const Application& b) {
            return collator.compare(a.name, b.name) < 0;
        });
}

} // namespace

QStringList dataFolders()
{
    QStringList folders;
    QString home = absoluteFolder(qEnvironmentVariable("XDG_DATA_HOME"));
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders.append(home);
    QString shared = qEnvironmentVariable("XDG_DATA_DIRS");
    if (shared.isEmpty())
        shared = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& each : shared.split(u':', Qt::SkipEmptyParts)) {
        const QString folder = absoluteFolder(each);
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

QStringList languages()
{
    // The first of these that is set decides, as for the program's messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = qEnvironmentVariable(variable);
        if (locale.isEmpty())
            continue;
        const QStringList keys = DesktopEntry::languageKeys(locale);
        if (!keys.isEmpty())
            return keys;
        break;
    }
    // No language named: the one the program speaks.
    return DesktopEntry::languageKeys(QStringLiteral("ja_JP"));
}

QList<Application> list(const QStringList& folders, const QStringList& languageKeys)
{
    QSet<QString> seenIDs;
    QList<Application> own;
    QList<Application> others;
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QDir root(folders[i] + QStringLiteral("/applications"));
        QStringList paths;
        QDirIterator files(
            root.path(), {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            paths.append(files.next());
        paths.sort();
        for (const QString& path : std::as_const(paths)) {
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (seenIDs.contains(id))
                continue;
            seenIDs.insert(id);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const std::optional<DesktopEntry> entry
                = DesktopEntry::parse(file.readAll(), languageKeys);
            if (!entry || !entry->isListedApplication())
                continue;
            (i == 0 ? own : others)
                .append(
                    Application{entry->name, QDir::cleanPath(path), iconFor(entry->icon, folders)});
        }
    }
    sortByName(own);
    sortByName(others);
    return own + others;
}

Application describe(
    const QString& path, const QStringList& folders, const QStringList& languageKeys)
{
    Application shown{QFileInfo(path).fileName(), path, QIcon()};
    // Only an entry's file is read: a card may name a large program of its own.
    if (!path.endsWith(QLatin1String(".desktop")))
        return shown;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return shown;
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(file.readAll(), languageKeys);
    if (!entry || entry->name.isEmpty())
        return shown;
    shown.name = entry->name;
    shown.icon = iconFor(entry->icon, folders);
    return shown;
}

} // namespace vocapel::InstalledApplications
