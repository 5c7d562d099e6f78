#pragma once

#include "Phone/CustomKeys/PhraseList.h"

#include <QByteArray>

namespace vocapel::PhraseListCodec {

// Compact JSON: "version" 2, "items" and "groups"; an ungrouped phrase has no "groupID".
QByteArray encode(const PhraseList& list);
// Never fails: anything wrong anywhere (not JSON, a missing or mistyped member, one bad
// phrase) gives the empty list. No limits are applied; dangling group ids are cleared.
PhraseList decode(const QByteArray& bytes);

} // namespace vocapel::PhraseListCodec
