#include "CharacterDiff.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vocapel::CharacterDiff {

qsizetype lcsLength(std::span<const Code> a, std::span<const Code> b)
{
    const std::size_t n = b.size();
    std::vector<std::int32_t> previous(n + 1, 0);
    std::vector<std::int32_t> row(n + 1, 0);
    for (const Code x : a) {
        for (std::size_t j = 0; j < n; ++j)
            row[j + 1] = x == b[j] ? previous[j] + 1 : std::max(previous[j + 1], row[j]);
        std::swap(previous, row);
    }
    return previous[n];
}

std::vector<DiffOperation> diffOperations(std::span<const Code> a, std::span<const Code> b)
{
    const std::size_t m = a.size();
    const std::size_t n = b.size();
    // The walk below only ever asks, at a pair of differing elements, whether the suffix
    // lengths favour an insertion over a removal. The lengths are filled from the ends one
    // row at a time and that answer is kept as one bit per pair, instead of the whole
    // (m + 1) × (n + 1) table of lengths.
    const std::size_t words = (n + 63) / 64;
    std::vector<std::uint64_t> insertFirst(m * words, 0);
    if (m > 0 && n > 0) {
        std::vector<std::int32_t> below(n + 1, 0);
        std::vector<std::int32_t> row(n + 1, 0);
        for (std::size_t i = m; i-- > 0;) {
            const Code x = a[i];
            std::uint64_t* bits = insertFirst.data() + i * words;
            row[n] = 0;
            for (std::size_t j = n; j-- > 0;) {
                const std::int32_t down = below[j];
                const std::int32_t right = row[j + 1];
                if (x == b[j]) {
                    row[j] = below[j + 1] + 1;
                } else {
                    row[j] = std::max(down, right);
                    bits[j / 64] |= std::uint64_t(down < right) << (j % 64);
                }
            }
            std::swap(below, row);
        }
    }

    std::vector<DiffOperation> operations;
    operations.reserve(m + n);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < m || j < n) {
        if (i < m && j < n) {
            if (a[i] == b[j]) {
                operations.push_back(DiffOperation::equal);
                ++i;
                ++j;
            } else if ((insertFirst[i * words + j / 64] >> (j % 64)) & 1) {
                operations.push_back(DiffOperation::insert);
                ++j;
            } else {
                operations.push_back(DiffOperation::remove);
                ++i;
            }
        } else if (i < m) {
            operations.push_back(DiffOperation::remove);
            ++i;
        } else {
            operations.push_back(DiffOperation::insert);
            ++j;
        }
    }
    return operations;
}

} // namespace vocapel::CharacterDiff
