#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace vocapel {

// What a launcher card does: one of eight fixed kinds, or a kind text this program does
// not know, kept exactly as read so that a layout of another version survives a load and
// a save.
class LauncherCardKind {
public:
    enum Fixed { dictate, edit, custom, filePage, url, phrase, app, screenshot, unknown };

    // `unknown` gives the unknown kind with the empty text.
    LauncherCardKind(Fixed fixed = dictate)
        : m_fixed(fixed)
    {
    }
    // The fixed kind whose raw text is `raw` (exact, case-sensitive); any other text, the
    // empty one included, gives an unknown kind holding it.
    static LauncherCardKind fromRaw(const QString& raw);
    static LauncherCardKind unknownKind(const QString& raw);

    Fixed fixed() const { return m_fixed; }
    bool isUnknown() const { return m_fixed == unknown; }
    // The raw text; the kept text for an unknown kind.
    QString rawValue() const;
    QString defaultLabel() const;
    QString defaultSymbol() const;

    // Fixed kinds compare by kind, unknown ones by their text.
    bool operator==(const LauncherCardKind& other) const
    {
        return m_fixed == other.m_fixed && (m_fixed != unknown || m_raw == other.m_raw);
    }

private:
    Fixed m_fixed;
    // Only for an unknown kind.
    QString m_raw;
};

size_t qHash(const LauncherCardKind& kind, size_t seed = 0);

} // namespace vocapel
