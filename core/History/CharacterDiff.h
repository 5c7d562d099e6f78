#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

namespace vocapel {

// One step of a walk through two sequences from their starts to their ends.
enum class DiffOperation : quint8 {
    equal, // the element is in both
    remove, // an element of the first that the second lacks
    insert, // an element of the second that the first lacks
};

// Longest common subsequences of two texts given as character codes (equal codes stand for
// equal characters).
namespace CharacterDiff {

using Code = quint32;

qsizetype lcsLength(std::span<const Code> a, std::span<const Code> b);

// The steps from a to b along a longest common subsequence: equal elements are taken at
// once, and where a removal keeps as long a common subsequence as an insertion, the removal
// comes first. Uses two rows of counts and one bit per pair of elements (m × n ÷ 8 bytes).
std::vector<DiffOperation> diffOperations(std::span<const Code> a, std::span<const Code> b);

} // namespace CharacterDiff

} // namespace vocapel
