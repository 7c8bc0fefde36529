/*
 * Works out from the board which pieces shield each king, and from where each type of piece would
 * check the king of the side not to move. The turn must be set before the call.
 */
#include "board/position.h"

namespace tessary {
namespace {

template <Color C>
void set_pins(const Position& pos, CheckInfo& info) {
    const auto [blockers, pinners] = slider_blockers(pos, pos.pieces(~C), pos.square(C, KING));
    info.king_blockers[C] = blockers;
    info.king_pinners[C] = pinners;
}

} // namespace

void pos_set_check_info(Position& pos) {
    CheckInfo& info = *pos.state;
    set_pins<WHITE>(pos, info);
    set_pins<BLACK>(pos, info);

    const Color them = ~pos.side_to_move;
    const Square king = pos.square(them, KING);
    const Bitboard diagonal = bishop_attacks(king, pos.pieces());
    const Bitboard straight = rook_attacks(king, pos.pieces());
    info.enemy_king_square = king;
    // The pawn attacks are taken from the king's side: a white pawn checks a king on e8 from d7
    // and f7, just where a black pawn on e8 would strike.
    info.checking_squares[PAWN] = pawn_attacks(them, king);
    info.checking_squares[KNIGHT] = knight_attacks(king);
    info.checking_squares[BISHOP] = diagonal;
    info.checking_squares[ROOK] = straight;
    info.checking_squares[QUEEN] = diagonal | straight;
    info.checking_squares[KING] = 0;
}

} // namespace tessary
