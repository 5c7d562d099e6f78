#pragma once

#include "Reports/MemoryFootprint.h"

#include <optional>

namespace vocapel::MemoryFootprint {

// The process's memory now: the resident set and its peak from /proc/self/status and the
// allocator's totals. None when the process information cannot be read.
std::optional<MemoryFootprintSample> current();

} // namespace vocapel::MemoryFootprint
