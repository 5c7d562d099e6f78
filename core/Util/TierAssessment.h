#pragma once

namespace vocapel {

// The free-tier estimate of the Gemini key; the default is the first estimate, with all
// counts 0.
struct TierAssessment {
    bool operator==(const TierAssessment&) const = default;
};

} // namespace vocapel
