// Space: safe central squares in the own half, which matter while many pieces are on the board.
#pragma once

#include "eval/attack_info.h"

namespace tessary {

// Space is counted only with more non-pawn material than this.
inline constexpr Value SpaceMaterialFloor = 12221;

inline constexpr int MaxSpaceCount = 16;

template <Color Us>
FORCE_INLINE PackedScore space_score(const Position& pos, const PawnHashEntry& pawns,
                                     const EvalAttackInfo& info) {
    constexpr Direction Down = up(~Us);
    constexpr Bitboard Area = CenterFilesBB & RelativeRanksBB<Us, RANK_2, RANK_4>;
    const Bitboard safe =
        Area & ~pos.pieces(Us, PAWN) & ~info.attacked_by[~Us][PAWN] & info.tenable(Us);

    // Up to three squares behind an own pawn count twice.
    Bitboard behind = pos.pieces(Us, PAWN);
    behind |= shift<Down>(behind);
    behind |= shift<Down>(shift<Down>(behind));

    // Moved into the enemy's half the first set is out of the way, and one count serves for both.
    const int count = popcount((Us == WHITE ? safe << 32 : safe >> 32) | (behind & safe));
    const int weight = popcount(pos.pieces(Us)) - 2 * pawns.open_files;
    return S(std::min(count, MaxSpaceCount) * weight * weight / 18, 0);
}

} // namespace tessary
