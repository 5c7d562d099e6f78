#include "Shell/SystemPermissions.h"

namespace vocapel::SystemPermissions {

bool fnUsageIsNone()
{
    return true;
}

} // namespace vocapel::SystemPermissions
