// The pawns in front of a king: its own that shelter it, and the enemy's that storm it.
#pragma once

#include "eval/pawns.h"

namespace tessary {

PackedScore compute_shelter(const Position& pos, Color us);

// Cached in the pawn entry for as long as the king and its castling rights stay the same.
template <Color Us>
PackedScore shelter_score(const Position& pos, PawnHashEntry& pawns) {
    const Square king = pos.square(Us, KING);
    if (pawns.king_squares[Us] != king || pawns.castling_rights[Us] != pos.castling_rights(Us)) {
        pawns.king_squares[Us] = king;
        pawns.castling_rights[Us] = pos.castling_rights(Us);
        pawns.king_safety[Us] = compute_shelter(pos, Us);
    }
    return pawns.king_safety[Us];
}

} // namespace tessary
