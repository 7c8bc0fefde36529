// Static exchange evaluation: what a move wins or loses on its destination square.
#pragma once

#include "board/position.h"
#include "board/psqt.h"

namespace tessary {

// The rest of see_test(), once it is known that a recapture would bring the mover below the
// threshold by the given amount.
bool survives_recaptures(const Position& pos, Move m, Value shortfall);

// Whether the mover comes out at least `threshold` ahead when both sides go on capturing on the
// destination, cheapest piece first, for as long as it pays.
FORCE_INLINE bool see_test(const Position& pos, Move m, Value threshold) {
    Value surplus = PieceValue[MG][pos.piece_on(to_square(m))] - threshold;
    if (kind_of(m) >= MOVE_EN_PASSANT) [[unlikely]] {
        if (kind_of(m) == MOVE_CASTLING) return threshold <= 0;
        surplus += PawnValueMg;
    }
    if (surplus < 0) return false;

    const Value shortfall = PieceValue[MG][pos.moved_piece(m)] - surplus;
    return shortfall <= 0 || survives_recaptures(pos, m, shortfall);
}

} // namespace tessary
