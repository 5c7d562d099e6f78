#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// The applications the desktop's menus offer, for choosing one that a launcher card starts.
namespace vocapel::InstalledApplications {

struct Application {
    // In the user's language where the entry has it.
    QString name;
    // What a card stores and starts: the entry's file.
    QString path;
    // Null when no icon is found.
    QIcon icon;
};

// The data folders searched, the user's own first: $XDG_DATA_HOME (~/.local/share), then
// each of $XDG_DATA_DIRS (/usr/local/share and /usr/share).
QStringList dataFolders();

// The language keys names are chosen by: those of the user's locale ($LC_ALL,
// $LC_MESSAGES, $LANG), Japanese when the locale names no language.
QStringList languages();

// The entries of the "applications" folder (and its sub-folders) of every data folder:
// those of the first folder, then those of all the others, each part in the order of
// their names. An entry hides the entries of later folders under the same id (its path
// below "applications", "/" read as "-"), also when it is itself not offered: not an
// application, hidden or kept out of menus.
QList<Application> list(
    const QStringList& folders = dataFolders(), const QStringList& languageKeys = languages());

// The application at `path` (a desktop entry's file) as list() names it, whether the menus
// offer it or not; the file's own name and no icon when it is gone or names no application.
Application describe(const QString& path, const QStringList& folders = dataFolders(),
    const QStringList& languageKeys = languages());

} // namespace vocapel::InstalledApplications
