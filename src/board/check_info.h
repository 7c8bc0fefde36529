// Pins, and the squares from which a check could be given.
#pragma once

#include "board/position.h"

namespace tessary {

struct Blockers {
    Bitboard blockers = 0; // Pieces of either colour that stand alone between s and a slider.
    Bitboard pinners = 0;  // The sliders whose blocker belongs to the owner of s.
};

template <Color Owner>
FORCE_INLINE Blockers slider_blockers(const Position& pos, Bitboard sliders, Square s) {
    const Bitboard snipers = sliders
                             & ((PseudoAttacks[BISHOP][s] & pos.pieces(BISHOP, QUEEN))
                                | (PseudoAttacks[ROOK][s] & pos.pieces(ROOK, QUEEN)));
    Blockers found;
    for (const Square sniper : SquaresOf(snipers)) {
        const Bitboard between = BetweenBB[s][sniper] & pos.pieces();
        if (more_than_one(between)) continue;
        found.blockers |= between;
        if (between & pos.pieces(Owner)) found.pinners |= square_bb(sniper);
    }
    return found;
}

template <Color C>
FORCE_INLINE void set_pins(const Position& pos, CheckInfo& info) {
    const auto [blockers, pinners] = slider_blockers<C>(pos, pos.pieces(~C), pos.square(C, KING));
    info.king_blockers[C] = blockers;
    info.king_pinners[C] = pinners;
}

// With Us to move.
template <Color Us>
FORCE_INLINE void set_check_info(Position& pos) {
    CheckInfo& info = *pos.state;
    set_pins<Us>(pos, info);
    set_pins<~Us>(pos, info);

    const Square king = pos.square(~Us, KING);
    const Bitboard diagonal = bishop_attacks(king, pos.pieces());
    const Bitboard straight = rook_attacks(king, pos.pieces());
    info.checking_squares[PAWN] = pawn_attacks(~Us, king);
    info.checking_squares[KNIGHT] = knight_attacks(king);
    info.checking_squares[BISHOP] = diagonal;
    info.checking_squares[ROOK] = straight;
    info.checking_squares[QUEEN] = diagonal | straight;
    info.checking_squares[KING] = 0;
    info.discovered_check_candidates = info.king_blockers[~Us] & pos.pieces(Us);
    info.enemy_king_square = king;
}

// Recomputes the CheckInfo of the current entry from the board.
inline void pos_set_check_info(Position& pos) {
    if (pos.side_to_move == WHITE)
        set_check_info<WHITE>(pos);
    else
        set_check_info<BLACK>(pos);
}

} // namespace tessary
