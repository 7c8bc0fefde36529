/*
 * Plays moves and takes them back. Making a move copies the position part of the current state
 * entry into the next one, flips the turn, then changes board, keys, sums and clocks together; the
 * checkers and check information come last, when the board is final. Taking back steps the pointer
 * down and repairs only the board, since the older entry still holds the rest. Makes and unmakes
 * must therefore nest like a stack, with the same move given to both.
 */
#include "board/make_move.h"

#include "board/check_info.h"
#include "board/psqt.h"

namespace tessary {
namespace {

// The next three keep the position key and the sums in step with the board.

FORCE_INLINE void account_for_step(PositionState& st, Piece pc, Square from, Square to) {
    // XOR with the same number twice cancels, so this takes the piece off one square and sets it
    // on the other. A castling piece that stays where it is changes nothing.
    st.position_key ^= zob.piece_square[pc][from] ^ zob.piece_square[pc][to];
    st.psq_score += psqt[pc][to] - psqt[pc][from];
}

FORCE_INLINE void take_off(Position& pos, PositionState& st, Piece pc, Square s) {
    pos.remove_piece(pc, s);
    st.position_key ^= zob.piece_square[pc][s];
    st.material_key -= mat_key[pc];
    st.psq_score -= psqt[pc][s];
    if (type_of(pc) == PAWN)
        st.pawn_key ^= zob.piece_square[pc][s];
    else
        st.non_pawn_material[color_of(pc)] -= NonPawnPieceValue[pc];
}

// The pawn has already been moved to this square in the pawn key by finish_pawn_move(), so
// take_off() toggles it out again and leaves no trace of it there.
void promote(Position& pos, PositionState& st, Piece promoted, Square s) {
    take_off(pos, st, pos.piece_on(s), s);
    pos.put_piece(promoted, s);
    st.position_key ^= zob.piece_square[promoted][s];
    st.material_key += mat_key[promoted];
    st.psq_score += psqt[promoted][s];
    st.non_pawn_material[color_of(promoted)] += NonPawnPieceValue[promoted];
}

struct CastlingSquares {
    Square king, rook;
};

CastlingSquares before_castling(Move m) { return {from_square(m), to_square(m)}; }

CastlingSquares after_castling(Color us, Move m) {
    const Wing wing = wing_of(from_square(m), to_square(m));
    return {castled_king_square(us, wing), castled_rook_square(us, wing)};
}

// In Chess960 either piece may land on the other's square, so both are lifted first.
void move_king_and_rook(Position& pos, Color us, CastlingSquares from, CastlingSquares to) {
    pos.remove_piece(make_piece(us, KING), from.king);
    pos.remove_piece(make_piece(us, ROOK), from.rook);
    pos.put_piece(make_piece(us, KING), to.king);
    pos.put_piece(make_piece(us, ROOK), to.rook);
}

void make_castling(Position& pos, PositionState& st, Color us, Move m) {
    const CastlingSquares from = before_castling(m), to = after_castling(us, m);
    move_king_and_rook(pos, us, from, to);
    account_for_step(st, make_piece(us, KING), from.king, to.king);
    account_for_step(st, make_piece(us, ROOK), from.rook, to.rook);
    // The entry began as a copy, so the victim of the previous move has to be cleared.
    st.captured_piece = NO_PIECE;
}

FORCE_INLINE void reset_clocks(PositionState& st) { st.repetition_window = st.halfmove_clock = 0; }

FORCE_INLINE void finish_pawn_move(Position& pos, PositionState& st, Color us, Move m) {
    const Square from = from_square(m), to = to_square(m);
    const Piece pawn = make_piece(us, PAWN);
    st.pawn_key ^= zob.piece_square[pawn][from] ^ zob.piece_square[pawn][to];
    reset_clocks(st);

    // Only a double step changes the square number in just this bit: e2 is 12 and e4 is 28, and 12
    // ^ 28 is 16. The mean, 20, is e3, the square passed over.
    if ((from ^ to) == 16) {
        const auto passed = Square((from + to) / 2);
        // The square enters the state and the key only if an enemy pawn attacks it, so a double
        // step that nobody can answer en passant does not make the position look different.
        if (pawn_attacks(us, passed) & pos.pieces(~us, PAWN)) {
            st.ep_square = passed;
            st.position_key ^= zob.ep_file[file_of(passed)];
        }
    } else if (kind_of(m) == MOVE_PROMOTION) {
        promote(pos, st, make_piece(us, promotion_type(m)), to);
    }
}

FORCE_INLINE Square capture_square(Color us, Move m) {
    return kind_of(m) == MOVE_EN_PASSANT ? to_square(m) - up(us) : to_square(m);
}

FORCE_INLINE void make_step(Position& pos, PositionState& st, Color us, Move m) {
    const Square from = from_square(m), to = to_square(m), victim_square = capture_square(us, m);
    const Piece pc = pos.piece_on(from), victim = pos.piece_on(victim_square);

    st.captured_piece = victim;
    if (victim != NO_PIECE) {
        // The victim has to go before the mover arrives, since both may need the same square.
        take_off(pos, st, victim, victim_square);
        reset_clocks(st);
    }
    pos.move_piece(pc, from, to);
    account_for_step(st, pc, from, to);
    if (type_of(pc) == PAWN) finish_pawn_move(pos, st, us, m);
}

FORCE_INLINE void revoke_castling_rights(const Position& pos, PositionState& st, Move m) {
    if (!st.castling_rights) return;
    // The origin covers a king or rook that leaves, the destination a rook that is captured.
    // Masking with the rights still held keeps a right from being toggled in the key a second
    // time.
    const CastlingRights lost =
        st.castling_rights & (pos.castling_loss[from_square(m)] | pos.castling_loss[to_square(m)]);
    st.position_key ^= zob.castling[lost];
    st.castling_rights = st.castling_rights ^ lost;
}

// Pushes the entry of a position in which only the turn has passed.
FORCE_INLINE PositionState& pass_turn(Position& pos) {
    // The key must be computed while the pointer is still on the old entry, whose en passant file
    // has to be removed from it.
    const Key key = key_after_null_move(pos);
    // Only the PositionState part is copied; the next ply's search frame and picker state stay as
    // they are.
    PositionState& st = pos.state[1].position_state() = pos.state[0];
    ++pos.state;
    pos.side_to_move = ~pos.side_to_move;
    st.position_key = key;
    st.ep_square = NoEpSquare;
    st.halfmove_clock = st.halfmove_clock + 1;
    return st;
}

template <Color Us>
FORCE_INLINE void make(Position& pos, Move m, bool is_check) {
    // From here on the side to move is the opponent, so the helpers are given the mover's colour
    // as Us.
    PositionState& st = pass_turn(pos);
    st.repetition_window = st.repetition_window + 1;
    revoke_castling_rights(pos, st, m);

    if (kind_of(m) == MOVE_CASTLING) [[unlikely]]
        make_castling(pos, st, Us, m);
    else
        make_step(pos, st, Us, m);

    // The flag is taken on trust to save the look-up: a check reported as none would leave the
    // opponent with no checkers to answer.
    st.checkers = is_check ? checkers_of(pos, ~Us) : 0;
    set_check_info<~Us>(pos);
}

} // namespace

void do_move(Position& pos, Move m, bool is_check) {
    assert(is_legal(pos, m) && is_check == gives_check(pos, m));
    pos.nodes += 1;
    if (pos.side_to_move == WHITE)
        make<WHITE>(pos, m, is_check);
    else
        make<BLACK>(pos, m, is_check);
}

void undo_move(Position& pos, Move m) {
    const Color us = pos.side_to_move = ~pos.side_to_move;
    // The victim is stored in the entry that the move led to, so it must be read before the
    // pointer steps back.
    const Piece victim = pos.state->captured_piece;
    const Square from = from_square(m), to = to_square(m);
    --pos.state;

    if (kind_of(m) != MOVE_NORMAL) [[unlikely]] {
        if (kind_of(m) == MOVE_CASTLING)
            return move_king_and_rook(pos, us, after_castling(us, m), before_castling(m));
        // The promoted piece becomes a pawn again on the destination, so that the ordinary step
        // back below can serve.
        if (kind_of(m) == MOVE_PROMOTION) {
            pos.remove_piece(pos.piece_on(to), to);
            pos.put_piece(make_piece(us, PAWN), to);
        }
    }
    pos.move_piece(pos.piece_on(to), to, from);
    if (victim != NO_PIECE) pos.put_piece(victim, capture_square(us, m));
}

void do_null_move(Position& pos) {
    assert(!pos.checkers());
    pass_turn(pos).repetition_window = 0;
    pos_set_check_info(pos);
}

void undo_null_move(Position& pos) {
    --pos.state;
    pos.side_to_move = ~pos.side_to_move;
}

} // namespace tessary
