#pragma once

#include "Live/LiveProbeOptions.h"

#include <QStringList>
#include <optional>

namespace vocapel::LiveProbeArguments {

// The probe's options from the whole argument list; none is a usage error (no path, or a
// mode other than SMART or VERBATIM in any letter case).
std::optional<LiveProbeOptions> parse(const QStringList& arguments);

} // namespace vocapel::LiveProbeArguments
