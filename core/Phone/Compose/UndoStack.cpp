#include "Phone/Compose/UndoStack.h"

#include "Phone/Compose/UndoHistory.h"

#include <limits>

namespace vocapel {

void UndoStack::push(const Entry& entry)
{
    m_entry = entry;
    m_lastSingleInputAt.reset();
}

void UndoStack::pushSingleCharacter(double at)
{
    const bool quick = mergesWithLastInput(m_lastSingleInputAt, at);
    if (quick && m_entry && m_entry->kind == Entry::Kind::inserted) {
        if (m_entry->count < std::numeric_limits<qint64>::max())
            ++m_entry->count;
    } else {
        m_entry = Entry::inserted(1);
    }
    m_lastSingleInputAt = at;
}

std::optional<UndoStack::Entry> UndoStack::take()
{
    std::optional<Entry> taken = m_entry;
    clear();
    return taken;
}

void UndoStack::clear()
{
    m_entry.reset();
    m_lastSingleInputAt.reset();
}

} // namespace vocapel
