#pragma once

#include "Live/LiveTranscribeEvent.h"

#include <ostream>

namespace vocapel {

// Readable live events in test failure messages.
inline void PrintTo(const LiveFinal& e, std::ostream* os)
{
    *os << "final(" << e.text.toStdString() << ")";
}
inline void PrintTo(const LiveInterim& e, std::ostream* os)
{
    *os << "interim(" << e.text.toStdString() << ")";
}
inline void PrintTo(const LiveError& e, std::ostream* os)
{
    *os << "error(" << e.message.toStdString() << ")";
}
inline void PrintTo(const LiveDisconnected& e, std::ostream* os)
{
    *os << "disconnected(" << e.reason.toStdString() << ")";
}
inline void PrintTo(const LiveSetupComplete&, std::ostream* os)
{
    *os << "setupComplete";
}
inline void PrintTo(const LiveGoAway&, std::ostream* os)
{
    *os << "goAway";
}

} // namespace vocapel
