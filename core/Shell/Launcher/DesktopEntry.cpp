#include "Shell/Launcher/DesktopEntry.h"

#include <QHash>

namespace vocapel {

namespace {

const QString mainGroup = QStringLiteral("Desktop Entry");

// The escapes of string values: \s, \n, \t, \r and \\.
QString unescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out.append(c);
            continue;
        }
        switch (value[++i].unicode()) {
        case u's':
            out.append(u' ');
            break;
        case u'n':
            out.append(u'\n');
            break;
        case u't':
            out.append(u'\t');
            break;
        case u'r':
            out.append(u'\r');
            break;
        case u'\\':
            out.append(u'\\');
            break;
        default:
            out.append(u'\\');
            out.append(value[i]);
            break;
        }
    }
    return out;
}

// The main group's entries by key, localized keys ("Name[ja]") as written; none without
// that group.
std::optional<QHash<QString, QString>> mainGroupEntries(const QByteArray& text)
{
    QHash<QString, QString> entries;
    bool inMain = false;
    bool seenMain = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Only the first group of that name counts.
            inMain = !seenMain && line.mid(1, line.size() - 2) == mainGroup;
            seenMain = seenMain || inMain;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMain || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // A key given twice keeps its first value.
        if (!entries.contains(key))
            entries.insert(key, unescaped(line.mid(equals + 1).trimmed()));
    }
    if (!seenMain)
        return std::nullopt;
    return entries;
}

bool isTrue(const QString& value)
{
    return value == QLatin1String("true");
}

} // namespace

bool DesktopEntry::isListedApplication() const
{
    return type == QLatin1String("Application") && !name.isEmpty() && !noDisplay && !hidden;
}

std::optional<DesktopEntry> DesktopEntry::parse(
    const QByteArray& text, const QStringList& languages)
{
    const std::optional<QHash<QString, QString>> found = mainGroupEntries(text);
    if (!found)
        return std::nullopt;
    const QHash<QString, QString>& entries = *found;
    DesktopEntry entry;
    entry.type = entries.value(QStringLiteral("Type"));
    entry.name = entries.value(QStringLiteral("Name"));
    for (const QString& language : languages) {
        const QString localized = entries.value(QStringLiteral("Name[%1]").arg(language));
        if (!localized.isEmpty()) {
            entry.name = localized;
            break;
        }
    }
    entry.icon = entries.value(QStringLiteral("Icon"));
    entry.noDisplay = isTrue(entries.value(QStringLiteral("NoDisplay")));
    entry.hidden = isTrue(entries.value(QStringLiteral("Hidden")));
    return entry;
}

QStringList DesktopEntry::languageKeys(const QString& locale)
{
    QString rest = locale.trimmed();
    QString modifier;
    if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1);
        rest = rest.left(at);
    }
    if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0)
        rest = rest.left(dot);
    QString country;
    if (const qsizetype underscore = rest.indexOf(u'_'); underscore >= 0) {
        country = rest.mid(underscore + 1);
        rest = rest.left(underscore);
    }
    const QString& language = rest;
    if (language.isEmpty() || language == QLatin1String("C") || language == QLatin1String("POSIX"))
        return {};
    QStringList keys;
    if (!country.isEmpty() && !modifier.isEmpty())
        keys.append(language + u'_' + country + u'@' + modifier);
    if (!country.isEmpty())
        keys.append(language + u'_' + country);
    if (!modifier.isEmpty())
        keys.append(language + u'@' + modifier);
    keys.append(language);
    return keys;
}

} // namespace vocapel
