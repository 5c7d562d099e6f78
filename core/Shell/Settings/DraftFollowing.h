#pragma once

#include "Settings/SoundEvent.h"

#include <QtGlobal>

namespace vocapel::DraftFollowing {

// One field of a draft after its stored value went from `before` to `after` by a change
// the draft did not make: the change's value when that change altered the field (over an
// unsaved edit too: the later action wins), otherwise what the draft holds.
template <typename T> void follow(T& field, const T& before, const T& after)
{
    if (!(before == after))
        field = after;
}

// The same per element of two lists of one length (the drafts' fixed slot lists); another
// length takes the new list whole.
template <typename List, typename Follow>
void followEach(List& field, const List& before, const List& after, Follow followElement)
{
    if (field.size() != after.size() || before.size() != after.size()) {
        follow(field, before, after);
        return;
    }
    for (qsizetype index = 0; index < after.size(); ++index)
        followElement(field[index], before.at(index), after.at(index));
}

// The same per sound event of the sparse per-event settings (sounds, volumes), compared by
// the effective value of each event.
template <typename PerEvent>
void followEvents(PerEvent& field, const PerEvent& before, const PerEvent& after)
{
    for (const SoundEvent event : allCases<SoundEvent>()) {
        if (before.get(event) != after.get(event))
            field.set(event, after.get(event));
    }
}

} // namespace vocapel::DraftFollowing
