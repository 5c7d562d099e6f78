#pragma once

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

} // namespace vocapel::DraftFollowing
