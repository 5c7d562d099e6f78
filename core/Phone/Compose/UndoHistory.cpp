#include "Phone/Compose/UndoHistory.h"

#include "Foundation/TextSupport.h"

#include <algorithm>

namespace vocapel {

bool UndoHistory::matchesBeforeCursor(const std::optional<QString>& before, const QString& target)
{
    if (!before || before->isEmpty() || target.isEmpty())
        return false;
    if (TextSupport::hasSuffix(*before, target))
        return true;
    if (TextSupport::graphemeCount(*before) < TextSupport::graphemeCount(target))
        return TextSupport::hasSuffix(target, *before);
    return false;
}

void UndoHistory::push(const Entry& entry)
{
    m_lastSingleInputAt.reset();
    m_deleting = false;
    m_entries.append(entry);
    const qsizetype cap = std::max(0, m_maxEntries);
    if (m_entries.size() > cap)
        m_entries.remove(0, m_entries.size() - cap);
}

void UndoHistory::pushSingleCharacter(const QString& text, double at)
{
    const bool quick = mergesWithLastInput(m_lastSingleInputAt, at);
    if (quick && !m_entries.isEmpty() && m_entries.last().kind == Entry::Kind::inserted)
        m_entries.last().text += text;
    else
        push(Entry::inserted(text));
    m_lastSingleInputAt = at;
    m_deleting = false;
}

void UndoHistory::pushDeleted(const QString& text)
{
    if (m_deleting && !m_entries.isEmpty() && m_entries.last().kind == Entry::Kind::deletedChars) {
        Entry& newest = m_entries.last();
        // Backspace works leftwards: the newly removed characters stood in front. A run
        // that would outgrow the cap is not extended.
        if (TextSupport::graphemeCount(text) + TextSupport::graphemeCount(newest.text)
            <= m_maxDeletedChars)
            newest.text = text + newest.text;
    } else {
        push(Entry::deletedChars(
            TextSupport::suffixGraphemes(text, std::max(0, m_maxDeletedChars))));
    }
    m_lastSingleInputAt.reset();
    m_deleting = true;
}

void UndoHistory::replaceLastInserted(const QString& text)
{
    if (m_entries.isEmpty() || m_entries.last().kind != Entry::Kind::inserted)
        return;
    Entry& newest = m_entries.last();
    newest.text = TextSupport::droppingLastGraphemes(newest.text, 1) + text;
}

std::optional<UndoHistory::Entry> UndoHistory::take()
{
    m_lastSingleInputAt.reset();
    m_deleting = false;
    if (m_entries.isEmpty())
        return std::nullopt;
    return m_entries.takeLast();
}

void UndoHistory::clear()
{
    m_entries.clear();
    m_lastSingleInputAt.reset();
    m_deleting = false;
}

} // namespace vocapel
