// Passed pawns: how far they have come, and what stands in their way.
#pragma once

#include "eval/attack_info.h"

namespace tessary {

// By phase and the number of ranks that the pawn has advanced.
inline constexpr Value Passed[2][8] = {{5, 5, 31, 73, 166, 252}, {7, 14, 38, 73, 166, 252}};

inline constexpr PackedScore PassedFile[8] = {S(9, 10),    S(2, 10), S(1, -8), S(-20, -12),
                                              S(-20, -12), S(1, -8), S(2, 10), S(9, 10)};

// For each square ahead that the enemy holds or attacks.
inline constexpr PackedScore PasserPathPenalty = S(7, 0);

// Weights for a pawn that can advance: for the whole way to promotion, or for the next square only.
inline constexpr int SafePathWeight = 18, SafeStepWeight = 8;
inline constexpr int DefendedPathWeight = 6, DefendedStepWeight = 4;

// Which king is nearer to the squares in front of the pawn.
template <Color Us>
FORCE_INLINE int king_support_weight(const Position& pos, Square ahead) {
    const Square our_king = pos.square(Us, KING);
    int weight = 5 * distance(pos.square(~Us, KING), ahead) - 2 * distance(our_king, ahead);
    if (relative_rank(Us, ahead) != RANK_8) weight -= distance(our_king, ahead + up(Us));
    return weight;
}

template <Color Us>
FORCE_INLINE int free_path_weight(const Position& pos, const EvalAttackInfo& info, Square s) {
    constexpr Color Them = ~Us;
    const Bitboard path = ForwardBB[Us][s];

    // A rook or queen behind the pawn covers the whole path as the pawn advances.
    const Bitboard behind =
        ForwardBB[Them][s] & pos.pieces(ROOK, QUEEN) & rook_attacks(s, pos.pieces());
    const Bitboard defended = behind & pos.pieces(Us) ? path : path & info.attacked(Us);
    const Bitboard unsafe =
        behind & pos.pieces(Them) ? path : path & (pos.pieces(Them) | info.attacked(Them));

    const Square ahead = s + up(Us);
    return (!unsafe ? SafePathWeight : !contains(unsafe, ahead) * SafeStepWeight)
           + (defended == path ? DefendedPathWeight
                               : contains(defended, ahead) * DefendedStepWeight);
}

template <Color Us>
FORCE_INLINE PackedScore passer_score(const Position& pos, const EvalAttackInfo& info, Square s) {
    const Square ahead = s + up(Us);
    const int r = relative_rank(Us, s) - RANK_2, rr = r * (r - 1);
    Value mg = Passed[MG][r], eg = Passed[EG][r];

    if (rr != 0) {
        Value advance = 0;
        if (pos.empty(ahead))
            advance = free_path_weight<Us>(pos, info, s) * rr;
        else if (contains(pos.pieces(Us), ahead))
            advance = rr + 2 * r;
        mg += advance;
        eg += advance + king_support_weight<Us>(pos, ahead) * rr;
    }

    // A mere candidate still has to get past an enemy pawn.
    if (PassedPawnMask[Us][ahead] & pos.pieces(~Us, PAWN)) {
        mg /= 2;
        eg /= 2;
    }

    const Bitboard obstacles = ForwardBB[Us][s] & (pos.pieces(~Us) | info.attacked(~Us));
    return S(mg, eg) + PassedFile[file_of(s)] - PasserPathPenalty * popcount(obstacles);
}

template <Color Us>
FORCE_INLINE PackedScore passed_pawn_score(const Position& pos, const PawnHashEntry& pawns,
                                           const EvalAttackInfo& info) {
    PackedScore score = {};
    for (const Square s : SquaresOf(pawns.passed_pawns[Us]))
        score += passer_score<Us>(pos, info, s);
    return score;
}

} // namespace tessary
