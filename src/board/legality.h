// Questions about a move: can it be played, and does it give check?
#pragma once

#include "board/position.h"

namespace tessary {

// For a move that was generated in some other position (from the table, a killer, a counter
// move): whether it can be played here, provided that is_legal() agrees.
bool is_pseudo_legal(const Position& pos, Move m);

// Whether a pseudo-legal move leaves the mover's king safe.
bool is_legal(const Position& pos, Move m);

// Whether the side to move, not being in check, may castle on that wing.
bool can_castle(const Position& pos, Wing wing);

inline Move castling_move(const Position& pos, Wing wing) {
    const Color us = pos.side_to_move;
    return make_move(pos.square(us, KING), pos.castling_rook_from[castling_right(us, wing)],
                     MOVE_CASTLING);
}

// The whole gives-check test, for any pseudo-legal move.
bool gives_check_special(const Position& pos, Move m);

// The same answer, with the common case settled by one look-up.
inline bool gives_check(const Position& pos, Move m) {
    if (kind_of(m) != MOVE_NORMAL || pos.state->discovered_check_candidates) [[unlikely]]
        return gives_check_special(pos, m);
    return contains(pos.state->checking_squares[type_of(pos.moved_piece(m))], to_square(m));
}

} // namespace tessary
