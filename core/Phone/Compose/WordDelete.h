#pragma once

#include <QString>

// The word-delete key.
namespace vocapel::WordDelete {

// The most characters one press removes.
inline constexpr int maximumCount = 30;

// How many characters before the cursor one press removes: a separator at the end alone,
// otherwise the word back to the previous separator, at most `maximumCount`.
int count(QStringView before);

} // namespace vocapel::WordDelete
