#pragma once

#include <QDateTime>
#include <QString>

namespace vocapel {

// "yyyy-MM-dd HH:mm:ss" in local time, independent of the user's locale; shared by the
// text log and the history's time stamps.
QString localTimestamp(const QDateTime& when);

} // namespace vocapel
