// How much less a move deserves for coming late in the order.
#pragma once

#include "board/types.h"

namespace tessary {

// By improving and depth: from this move number on, quiet moves are not searched at all.
extern const Table<int, 2, 16> FutilityMoveCounts;

// By principal-variation node, improving, depth and move number.
extern const Table<Byte<Depth>, 2, 2, 64, 64> Reductions;

inline int futility_move_count(bool improving, Depth depth) {
    return depth < 16 ? FutilityMoveCounts[improving][depth] : MaxMoves + 1;
}

inline Depth late_move_reduction(bool pv_node, bool improving, Depth depth, int move_count) {
    return Reductions[pv_node][improving][std::min(depth, 63)][std::min(move_count, 63)];
}

} // namespace tessary
