// Who attacks what. Scoring the pieces fills this in, and all later terms read it.
#pragma once

#include "board/psqt.h"
#include "eval/pawns.h"

namespace tessary {

// The arrays are by colour.
struct EvalAttackInfo {
    Table<Bitboard, 2, 7> attacked_by; // And by type, or ALL_PIECES.
    std::array<Bitboard, 2> attacked_twice;
    std::array<Bitboard, 2> mobility_area;

    // The zone around a king in which attacks count; empty when the enemy is too weak to attack.
    std::array<Bitboard, 2> king_ring;

    // By the attacking colour: its pieces that bear on the enemy's ring, their weights, and how
    // often they attack a square next to the king.
    std::array<int, 2> king_attackers_count;
    std::array<int, 2> king_attackers_weight;
    std::array<int, 2> king_adjacent_attacks;

    Bitboard attacked(Color c) const { return attacked_by[c][ALL_PIECES]; }

    // Where a pawn or piece of that colour is defended, or not attacked at all.
    Bitboard tenable(Color c) const { return attacked(c) | ~attacked(~c); }
};

// Enters what the king and the pawns contribute.
template <Color Us>
FORCE_INLINE void init_attacks(const Position& pos, EvalAttackInfo& info) {
    constexpr Color Them = ~Us;
    const Bitboard by_king = king_attacks(pos.square(Us, KING));
    const Bitboard by_pawns = pawn_attacks_of<Us>(pos.pieces(Us, PAWN));
    const Bitboard by_their_pawns = pawn_attacks_of<Them>(pos.pieces(Them, PAWN));
    info.attacked_by[Us][KING] = by_king;
    info.attacked_by[Us][PAWN] = by_pawns;
    info.attacked_by[Us][ALL_PIECES] = by_king | by_pawns;
    info.attacked_twice[Us] = by_king & by_pawns;

    const Bitboard blocked_or_low =
        shift<up(Them)>(pos.pieces()) | RelativeRanksBB<Us, RANK_2, RANK_3>;
    info.mobility_area[Us] =
        ~((pos.pieces(Us, PAWN) & blocked_or_low) | pos.pieces(Us, KING) | by_their_pawns);

    const bool can_be_attacked = pos.non_pawn_material(Them) >= QueenValueMg;
    info.king_ring[Us] = can_be_attacked ? by_king | shift<up(Us)>(by_king) : 0;
    info.king_attackers_count[Them] = can_be_attacked ? popcount(by_king & by_their_pawns) : 0;
    info.king_attackers_weight[Them] = 0;
    info.king_adjacent_attacks[Them] = 0;
}

} // namespace tessary
