#pragma once

#include <algorithm>
#include <chrono>

namespace vocapel::bench {

// The best wall-clock time of `rounds` runs of `work`, in seconds: the least disturbed
// run is the fairest figure on a shared machine.
template <typename F> double bestSeconds(int rounds, F&& work)
{
    double best = 1e9;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

} // namespace vocapel::bench
