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
        // row[j], kept in a register: each cell depends on the one before it.
        std::int32_t before = 0;
        for (std::size_t j = 0; j < n; ++j) {
            before = x == b[j] ? previous[j] + 1 : std::max(previous[j + 1], before);
            row[j + 1] = before;
        }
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
            // row[j + 1] and the bits of the current word, kept in registers.
            std::int32_t right = 0;
            std::uint64_t word = 0;
            for (std::size_t j = n; j-- > 0;) {
                const std::int32_t down = below[j];
                const bool same = x == b[j];
                word |= std::uint64_t(!same && down < right) << (j % 64);
                right = same ? below[j + 1] + 1 : std::max(down, right);
                row[j] = right;
                if (j % 64 == 0) {
                    bits[j / 64] = word;
                    word = 0;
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
