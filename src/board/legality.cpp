/*
 * Judges a single move without generating a list: whether it fits the board, whether it leaves the
 * mover's king safe, and whether it checks the other king. The pseudo-legal test already settles
 * whether a check is answered, so the legal test has only pins, king steps and en passant left to
 * examine. All of them rely on the checkers, blockers and checking squares in the current state
 * entry, which must match the board.
 */
#include "board/legality.h"

namespace tessary {
namespace {

bool attacked_by_them(const Position& pos, Square s, Bitboard occupied) {
    return attackers_to(pos, s, occupied) & pos.pieces(~pos.side_to_move);
}

// The captured pawn stands one step behind the destination: for a white pawn going from e5 to d6
// it is on d5. XOR clears the two occupied squares and sets the empty one.
Bitboard occupancy_after_en_passant(const Position& pos, Move m) {
    const Square victim = to_square(m) - up(pos.side_to_move);
    return pos.pieces() ^ square_bb(from_square(m)) ^ square_bb(to_square(m)) ^ square_bb(victim);
}

// Whether a piece other than the king may go to that square, as far as a check is concerned.
bool answers_check(const Position& pos, Square to) {
    const Bitboard checkers = pos.checkers();
    if (!checkers) return true;
    const Square king = pos.square(pos.side_to_move, KING);
    // Against two checkers no move but the king's own will do.
    return !more_than_one(checkers) && contains(BetweenBB[king][lsb(checkers)] | checkers, to);
}

bool pawn_reaches(const Position& pos, Square from, Square to) {
    const Color us = pos.side_to_move;
    if (!pos.empty(to)) return contains(pawn_attacks(us, from), to);

    const Square ahead = from + up(us);
    return to == ahead
           || (to == ahead + up(us) && relative_rank(us, from) == RANK_2 && pos.empty(ahead));
}

bool is_pseudo_legal_pawn_move(const Position& pos, Move m) {
    const Color us = pos.side_to_move;
    const Square from = from_square(m), to = to_square(m);

    // The captured pawn is not on the destination, so answers_check() would miss that taking it
    // ends its check. In check, the move passes only if that pawn is the sole checker.
    if (kind_of(m) == MOVE_EN_PASSANT)
        return to == pos.state->ep_square && contains(pawn_attacks(us, from), to)
               && (!pos.checkers() || pos.checkers() == square_bb(to - up(us)));
    if (kind_of(m) == MOVE_NORMAL && relative_rank(us, to) == RANK_8) return false;
    return pawn_reaches(pos, from, to) && answers_check(pos, to);
}

bool castling_gives_check(const Position& pos, Move m) {
    const Color us = pos.side_to_move;
    const Wing wing = wing_of(from_square(m), to_square(m));
    // The king on its new square can block the rook's line, so it has to be part of the occupancy.
    const Bitboard occupied = (pos.pieces() ^ square_bb(from_square(m)) ^ square_bb(to_square(m)))
                              | square_bb(castled_king_square(us, wing));
    return contains(rook_attacks(castled_rook_square(us, wing), occupied),
                    pos.state->enemy_king_square);
}

} // namespace

bool is_pseudo_legal(const Position& pos, Move m) {
    const Square from = from_square(m), to = to_square(m);
    const Bitboard ours = pos.pieces(pos.side_to_move);
    if (!contains(ours, from)) return false;

    // Castling is written as the king moving to its own rook, so it must be settled before own
    // pieces on the destination are refused.
    if (kind_of(m) == MOVE_CASTLING) [[unlikely]] {
        const Wing wing = wing_of(from, to);
        return !pos.checkers() && can_castle(pos, wing) && m == castling_move(pos, wing);
    }
    if (contains(ours, to)) return false;

    const PieceType pt = type_of(pos.piece_on(from));
    if (pt == PAWN) return is_pseudo_legal_pawn_move(pos, m);
    if (kind_of(m) != MOVE_NORMAL || !contains(piece_attacks(pt, from, pos.pieces()), to))
        return false;
    if (pt != KING) return answers_check(pos, to);

    // The king shields the squares behind it from is_legal(), so rule them out here.
    return !pos.checkers() || !attacked_by_them(pos, to, pos.pieces() ^ square_bb(from));
}

bool is_legal(const Position& pos, Move m) {
    const Color us = pos.side_to_move;
    const Square from = from_square(m), to = to_square(m), king = pos.square(us, KING);

    // Two pawns leave their squares at once, which the stored blockers do not foresee. With a
    // white king on a5, a white pawn on e5, a black pawn on d5 and a black rook on h5, neither
    // pawn blocks alone, yet exd6 opens the rank.
    if (kind_of(m) == MOVE_EN_PASSANT) [[unlikely]]
        return !(slider_attackers_to(pos, king, occupancy_after_en_passant(pos, m))
                 & pos.pieces(~us));
    if (from == king)
        return kind_of(m) == MOVE_CASTLING || !attacked_by_them(pos, to, pos.pieces());
    return !contains(pos.state->king_blockers[us], from) || aligned(from, to, king);
}

bool can_castle(const Position& pos, Wing wing) {
    const Color us = pos.side_to_move;
    const CastlingRights right = castling_right(us, wing);
    if (!(pos.state->castling_rights & right) || (pos.pieces() & pos.castling_clear[right]))
        return false;

    const Square king = pos.square(us, KING), target = castled_king_square(us, wing);
    for (const Square s :
         SquaresOf((BetweenBB[king][target] | square_bb(target)) & ~square_bb(king)))
        if (attacked_by_them(pos, s, pos.pieces())) return false;

    // A rook that does not start in the corner may be all that shields the king's target.
    const Bitboard without_rook = pos.pieces() ^ square_bb(pos.castling_rook_from[right]);
    // With the rook on b1 and an enemy rook on a1, castling to c1 takes the rook away to d1 and
    // opens the line from a1 to the king.
    return !(rook_attacks(target, without_rook) & pos.pieces(~us, ROOK, QUEEN));
}

bool gives_check_special(const Position& pos, Move m) {
    const CheckInfo& info = *pos.state;
    const Color us = pos.side_to_move;
    const Square from = from_square(m), to = to_square(m), king = info.enemy_king_square;
    if (contains(info.discovered_check_candidates, from) && !aligned(from, to, king)) return true;

    switch (kind_of(m)) {
    case MOVE_NORMAL: return contains(info.checking_squares[type_of(pos.piece_on(from))], to);
    case MOVE_PROMOTION:
        // The pawn is lifted first, because the new piece may attack back through the square it
        // left: a queen on e8 sees down the e-file through e7.
        return contains(piece_attacks(promotion_type(m), to, pos.pieces() ^ square_bb(from)), king);
    // The captured pawn may have been the one closing a line, and the candidates hold only the
    // mover's pieces, so the lines are looked up afresh.
    case MOVE_EN_PASSANT:
        return contains(info.checking_squares[PAWN], to)
               || (slider_attackers_to(pos, king, occupancy_after_en_passant(pos, m))
                   & pos.pieces(us));
    default: return castling_gives_check(pos, m);
    }
}

} // namespace tessary
