#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace vocapel {

// The keyboard's one-entry undo: a push replaces what was remembered, and typed text is
// only counted.
class UndoStack {
public:
    struct Entry {
        enum class Kind { inserted, deletedWord, replaced };

        Kind kind = Kind::inserted;
        qint64 count = 0; // inserted: characters typed; replaced: characters inserted
        QString text; // deletedWord: the removed text; replaced: the original

        static Entry inserted(qint64 count) { return {Kind::inserted, count, {}}; }
        static Entry deletedWord(const QString& text) { return {Kind::deletedWord, 0, text}; }
        static Entry replaced(const QString& original, qint64 insertedCount)
        {
            return {Kind::replaced, insertedCount, original};
        }
        bool operator==(const Entry&) const = default;
    };

    const std::optional<Entry>& entry() const { return m_entry; }

    void push(const Entry& entry);
    // Typing within two seconds of the previous single input adds to the count (which
    // stops at the 64-bit limit).
    void pushSingleCharacter(double at);
    std::optional<Entry> take();
    void clear();
    void cursorMoved() { clear(); }

    bool operator==(const UndoStack&) const = default;

private:
    std::optional<Entry> m_entry;
    std::optional<double> m_lastSingleInputAt;
};

} // namespace vocapel
