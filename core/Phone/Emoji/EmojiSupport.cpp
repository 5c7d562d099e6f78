#include "Phone/Emoji/EmojiSupport.h"

namespace vocapel::EmojiSupport {

double maxVersion(int major, int minor)
{
    if (major >= 19 || (major == 18 && minor >= 4))
        return 16.0;
    if (major == 18 || (major == 17 && minor >= 4))
        return 15.1;
    return 15.0;
}

} // namespace vocapel::EmojiSupport
