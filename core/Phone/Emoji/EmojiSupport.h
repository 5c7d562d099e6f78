#pragma once

namespace vocapel::EmojiSupport {

// The highest emoji version that the phone's operating system of this version can draw.
double maxVersion(int major, int minor);

} // namespace vocapel::EmojiSupport
