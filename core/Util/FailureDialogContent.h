#pragma once

namespace vocapel {

// What the failure panel shows.
struct FailureDialogContent {
    bool operator==(const FailureDialogContent&) const = default;
};

} // namespace vocapel
