#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// What the application chooser reads of a desktop entry file (".desktop", the
// freedesktop.org format): the values of its "[Desktop Entry]" group.
struct DesktopEntry {
    QString type;
    // In the first of the languages asked for that the entry names, else its plain Name.
    QString name;
    // A theme icon's name or a file's absolute path; empty when there is none.
    QString icon;
    bool noDisplay = false;
    bool hidden = false;

    // Whether desktop menus offer it: an application with a name that is neither hidden nor
    // kept out of menus.
    bool isListedApplication() const;

    // Reads `text` (UTF-8), choosing names by `languages` (keys such as "ja_JP", "ja", in
    // order). None when it has no "[Desktop Entry]" group.
    static std::optional<DesktopEntry> parse(const QByteArray& text, const QStringList& languages);

    // The language keys a locale name matches, most specific first: "ja_JP.UTF-8@x" gives
    // "ja_JP@x", "ja_JP", "ja@x", "ja". None for "C", "POSIX" or an empty name.
    static QStringList languageKeys(const QString& locale);

    bool operator==(const DesktopEntry&) const = default;
};

} // namespace vocapel
