#include "CrashReportPolicy.h"

namespace vocapel::CrashReportPolicy {

QString normalized(const QString& text)
{
    if (text == always || text == never || text == ask)
        return text;
    return ask;
}

} // namespace vocapel::CrashReportPolicy
