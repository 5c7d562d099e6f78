#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// The keyboard's undo history of several entries, oldest first. Quick typing merges into
// one entry, and consecutive backspaces into one deleted run.
class UndoHistory {
public:
    struct Entry {
        enum class Kind { inserted, deletedWord, replaced, deletedChars };

        Kind kind = Kind::inserted;
        // inserted, deletedWord and deletedChars: that text; replaced: what was inserted.
        QString text;
        QString original; // replaced: the text that was replaced

        static Entry inserted(const QString& text) { return {Kind::inserted, text, {}}; }
        static Entry deletedWord(const QString& text) { return {Kind::deletedWord, text, {}}; }
        static Entry replaced(const QString& original, const QString& inserted)
        {
            return {Kind::replaced, inserted, original};
        }
        // Characters removed by backspace, in document order.
        static Entry deletedChars(const QString& text) { return {Kind::deletedChars, text, {}}; }
        bool operator==(const Entry&) const = default;
    };

    // Negative caps act as 0.
    UndoHistory(int maxEntries, int maxDeletedChars)
        : m_maxEntries(maxEntries)
        , m_maxDeletedChars(maxDeletedChars)
    {
    }

    int maxEntries() const { return m_maxEntries; }
    int maxDeletedChars() const { return m_maxDeletedChars; }
    const QList<Entry>& entries() const { return m_entries; }

    // Whether the text before the cursor still agrees with an entry's text: it ends with
    // the target, or is a truncated tail of it.
    static bool matchesBeforeCursor(const std::optional<QString>& before, const QString& target);

    void push(const Entry& entry);
    // Typing within two seconds of the previous single input extends the newest entry.
    void pushSingleCharacter(const QString& text, double at);
    void pushDeleted(const QString& text);
    // The last character of the newest inserted entry replaced (multi-tap, modifiers).
    void replaceLastInserted(const QString& text);
    std::optional<Entry> take();
    void clear();
    void cursorMoved() { clear(); }

    // The caps take no part.
    bool operator==(const UndoHistory& other) const
    {
        return m_entries == other.m_entries && m_lastSingleInputAt == other.m_lastSingleInputAt
            && m_deleting == other.m_deleting;
    }

private:
    int m_maxEntries;
    int m_maxDeletedChars;
    QList<Entry> m_entries;
    std::optional<double> m_lastSingleInputAt;
    bool m_deleting = false; // the last change was pushDeleted
};

// Whether typing at `at` follows the single input at `last` closely enough to merge with
// it: within two seconds, both ends included, and not earlier.
inline bool mergesWithLastInput(const std::optional<double>& last, double at)
{
    return last && at - *last >= 0 && at - *last <= 2.0;
}

} // namespace vocapel
