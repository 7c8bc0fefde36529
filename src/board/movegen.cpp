/*
 * Writes the moves of the side to move into the caller's list. One class template, with colour and
 * kind of move fixed at compile time, intersects the reach of the pieces with a target set of
 * squares; the functions at the end pick the instance. Pinned pieces and most king steps into
 * attack are left to is_legal(), which generate_legal() runs on just the moves that could fail.
 * The current state entry must already hold the checkers, blockers and checking squares of this
 * board.
 */
#include "board/movegen.h"

#include "board/legality.h"

namespace tessary {
namespace {

enum GenType { CAPTURES, QUIETS, NON_EVASIONS, EVASIONS, QUIET_CHECKS };

// One generator for one colour. The target holds the squares that a move may end on.
template <Color Us, GenType Type>
class Generator {
public:
    Generator(const Position& position, ScoredMove* list) : pos(position), end(list) {}

    ScoredMove* generate() {
        if constexpr (Type == CAPTURES) all_moves(pos.pieces(Them));
        if constexpr (Type == QUIETS) all_moves(empty_squares());
        if constexpr (Type == NON_EVASIONS) all_moves(~pos.pieces(Us));
        if constexpr (Type == EVASIONS) evasions();
        if constexpr (Type == QUIET_CHECKS) quiet_checks();
        return end;
    }

private:
    static constexpr Color Them = ~Us;
    static constexpr Direction Up = up(Us), UpRight = up_right(Us), UpLeft = up_left(Us);
    static constexpr Bitboard ThirdRank = RelativeRanksBB<Us, RANK_3>;
    static constexpr Bitboard SeventhRank = RelativeRanksBB<Us, RANK_7>;

    Bitboard empty_squares() const { return ~pos.pieces(); }
    // Pawns one step from the last rank are left to promotions(), so that no plain move ends
    // there.
    Bitboard unpromoting_pawns() const { return pos.pieces(Us, PAWN) & ~SeventhRank; }

    // The value of the entry is left unset for the caller to fill in.
    void add(Move m) { (end++)->move = m; }

    void add_from(Square from, Bitboard destinations) {
        for (const Square to : SquaresOf(destinations)) add(make_move(from, to));
    }

    template <Direction D>
    void add_pawn_moves(Bitboard destinations) {
        // The whole set of pawns was shifted at once, so each origin is found by stepping back
        // from the destination.
        for (const Square to : SquaresOf(destinations)) add(make_move(to - D, to));
    }

    void add_double_pushes(Bitboard destinations) {
        for (const Square to : SquaresOf(destinations)) add(make_move(to - Up - Up, to));
    }

    template <Direction D>
    void add_promotions(Bitboard destinations) {
        // Captures get the queen alone, quiet moves the other three, and quiet checks the knight
        // alone. Captures and quiet moves together thus yield each promotion once, while the
        // remaining two kinds list all four at a time.
        for (const Square to : SquaresOf(destinations)) {
            if constexpr (Type != QUIETS && Type != QUIET_CHECKS)
                add(make_promotion(to - D, to, QUEEN));
            if constexpr (Type != CAPTURES && Type != QUIET_CHECKS) {
                add(make_promotion(to - D, to, ROOK));
                add(make_promotion(to - D, to, BISHOP));
            }
            if constexpr (Type != CAPTURES) add(make_promotion(to - D, to, KNIGHT));
        }
    }

    void pawn_pushes(Bitboard target) {
        // The target is applied only after the double step has been derived. If a check can be
        // blocked on e4 but not on e3, the pawn on e2 must still be able to pass over e3.
        const Bitboard single = shift<Up>(unpromoting_pawns()) & empty_squares();
        add_pawn_moves<Up>(single & target);
        add_double_pushes(shift<Up>(single & ThirdRank) & empty_squares() & target);
    }

    void promotions(Bitboard target) {
        const Bitboard pawns = pos.pieces(Us, PAWN) & SeventhRank;
        if (!pawns) [[likely]]
            return;
        add_promotions<UpRight>(shift<UpRight>(pawns) & pos.pieces(Them) & target);
        add_promotions<UpLeft>(shift<UpLeft>(pawns) & pos.pieces(Them) & target);
        add_promotions<Up>(shift<Up>(pawns) & empty_squares() & target);
    }

    void pawn_captures(Bitboard target) {
        const Bitboard pawns = unpromoting_pawns(), victims = pos.pieces(Them) & target;
        add_pawn_moves<UpRight>(shift<UpRight>(pawns) & victims);
        add_pawn_moves<UpLeft>(shift<UpLeft>(pawns) & victims);

        const Square ep_square = pos.state->ep_square;
        // The test is on the captured pawn, not on the destination. In an evasion the target holds
        // the checker and the empty squares before it, so en passant comes out only when it takes
        // the checker. The attacks of an enemy pawn on the en passant square show where a capturer
        // can stand: c5 and e5 for d6.
        if (ep_square != NoEpSquare && contains(victims, ep_square - Up)) [[unlikely]]
            for (const Square from : SquaresOf(pawns & pawn_attacks(Them, ep_square)))
                add(make_move(from, ep_square, MOVE_EN_PASSANT));
    }

    template <PieceType Pt>
    void piece_moves(Bitboard target) {
        for (const Square from : pos.squares(Us, Pt))
            add_from(from, piece_attacks(Pt, from, pos.pieces()) & target);
    }

    void king_moves(Bitboard target) {
        const Square king = pos.square(Us, KING);
        add_from(king, king_attacks(king) & target);
    }

    void castling() {
        // Without any right left this skips the attack tests in can_castle(), which otherwise make
        // sure that the move is fully legal.
        if (!pos.castling_rights(Us)) return;
        for (const Wing wing : {KING_SIDE, QUEEN_SIDE})
            if (can_castle(pos, wing)
                && (Type != QUIET_CHECKS || gives_check_special(pos, castling_move(pos, wing))))
                add(castling_move(pos, wing));
    }

    void all_but_king_moves(Bitboard target) {
        if constexpr (Type != CAPTURES) pawn_pushes(target);
        // Promotions count as captures or as quiet moves by their piece, not by their square.
        promotions(Type == EVASIONS ? target : ~Bitboard(0));
        if constexpr (Type != QUIETS) pawn_captures(target);
        piece_moves<KNIGHT>(target);
        piece_moves<BISHOP>(target);
        piece_moves<ROOK>(target);
        piece_moves<QUEEN>(target);
    }

    void all_moves(Bitboard target) {
        all_but_king_moves(target);
        king_moves(target);
        if constexpr (Type != CAPTURES) castling();
    }

    void evasions() {
        const Square king = pos.square(Us, KING);
        const Bitboard checkers = pos.checkers();

        // The king shields the squares behind it from is_legal(), so rule them out here.
        Bitboard checking_lines = 0;
        // Pawns and knights attack along no line. The slider's own square is taken out of its line
        // so that the king may still capture it: with the king on e4 and a rook on e5, e3 is
        // barred and e5 is not. Whether the rook is protected is for is_legal() to find out.
        for (const Square slider : SquaresOf(checkers & ~pos.pieces(PAWN, KNIGHT)))
            checking_lines |= LineBB[king][slider] ^ square_bb(slider);
        king_moves(~pos.pieces(Us) & ~checking_lines);

        // In a double check only king moves help. Otherwise another piece must capture the checker
        // or step in between.
        if (!more_than_one(checkers)) all_but_king_moves(BetweenBB[king][lsb(checkers)] | checkers);
    }

    void discovered_piece_checks(Bitboard candidates) {
        // Any quiet move of these pieces uncovers the check, so their destinations need no test
        // against the checking squares. Pawns are left to pawn_checks(), as a push may keep them
        // on the line.
        for (const Square from : SquaresOf(candidates & ~pos.pieces(PAWN))) {
            const PieceType pt = type_of(pos.piece_on(from));
            Bitboard destinations = piece_attacks(pt, from, pos.pieces()) & empty_squares();
            // Of all candidates only the king can move along the line that it blocks.
            if (pt == KING) destinations &= ~PseudoAttacks[QUEEN][pos.state->enemy_king_square];
            add_from(from, destinations);
        }
    }

    void pawn_checks(Bitboard candidates) {
        const CheckInfo& info = *pos.state;
        const Bitboard single = shift<Up>(unpromoting_pawns()) & empty_squares();
        const Bitboard twice = shift<Up>(single & ThirdRank) & empty_squares();
        // A pawn on the enemy king's file stays on that file when pushed and uncovers nothing;
        // from any other file a push leaves the line. Candidates that are not pawns drop out
        // below, where the set is intersected with real pawn pushes.
        const Bitboard uncovering =
            shift<Up>(candidates & ~FileBB[file_of(info.enemy_king_square)]);

        add_pawn_moves<Up>(single & (info.checking_squares[PAWN] | uncovering));
        add_double_pushes(twice & (info.checking_squares[PAWN] | shift<Up>(uncovering)));
        // Only knights are added for this kind, so the knight's checking squares are the right
        // target. Promotions by capture are included.
        promotions(info.checking_squares[KNIGHT]);
    }

    template <PieceType Pt>
    void direct_checks(Bitboard candidates) {
        const Bitboard target = pos.state->checking_squares[Pt] & empty_squares();
        for (const Square from : pos.squares(Us, Pt)) {
            // A look-up on an empty board weeds out sliders that could not reach a checking square
            // even with nothing in the way, before the blockers are taken into account.
            if (Pt != KNIGHT && !(PseudoAttacks[Pt][from] & target)) continue;
            // The quiet moves of the candidates were all listed by discovered_piece_checks(), so
            // repeating them here would produce duplicates.
            if (!contains(candidates, from))
                add_from(from, piece_attacks(Pt, from, pos.pieces()) & target);
        }
    }

    void quiet_checks() {
        const Bitboard candidates = pos.state->discovered_check_candidates;
        discovered_piece_checks(candidates);
        pawn_checks(candidates);
        direct_checks<KNIGHT>(candidates);
        direct_checks<BISHOP>(candidates);
        direct_checks<ROOK>(candidates);
        direct_checks<QUEEN>(candidates);
        castling();
    }

    const Position& pos;
    ScoredMove* end;
};

// Flattened, so that the end of the list stays in a register throughout.
template <GenType Type>
[[gnu::flatten]] ScoredMove* generate(const Position& pos, ScoredMove* list) {
    // Evasions need a checker to work from, and the other kinds pay no regard to a check, so the
    // caller must choose by the state of the king.
    assert((Type == EVASIONS) == (pos.checkers() != 0));
    return pos.side_to_move == WHITE ? Generator<WHITE, Type>(pos, list).generate()
                                     : Generator<BLACK, Type>(pos, list).generate();
}

} // namespace

ScoredMove* generate_captures(const Position& pos, ScoredMove* list) {
    return generate<CAPTURES>(pos, list);
}

ScoredMove* generate_quiets(const Position& pos, ScoredMove* list) {
    return generate<QUIETS>(pos, list);
}

ScoredMove* generate_non_evasions(const Position& pos, ScoredMove* list) {
    return generate<NON_EVASIONS>(pos, list);
}

ScoredMove* generate_quiet_checks(const Position& pos, ScoredMove* list) {
    return generate<QUIET_CHECKS>(pos, list);
}

ScoredMove* generate_evasions(const Position& pos, ScoredMove* list) {
    return generate<EVASIONS>(pos, list);
}

ScoredMove* generate_pseudo_legal(const Position& pos, ScoredMove* list) {
    return pos.checkers() ? generate_evasions(pos, list) : generate_non_evasions(pos, list);
}

ScoredMove* generate_legal(const Position& pos, ScoredMove* list) {
    const Color us = pos.side_to_move;
    // Apart from en passant, only a piece that shields its own king or the king itself can make an
    // illegal move here; the rest skip the test. Enemy blockers in the set do no harm, as no
    // generated move starts from them.
    const Bitboard doubtful = pos.state->king_blockers[us] | pos.pieces(us, KING);

    ScoredMove* end = generate_pseudo_legal(pos, list);
    // An illegal move is overwritten by the last one, and the list does not advance, so that the
    // substitute is tested next. This avoids shifting the tail but changes the order of the moves.
    while (list != end) {
        const Move m = list->move;
        if ((contains(doubtful, from_square(m)) || kind_of(m) == MOVE_EN_PASSANT)
            && !is_legal(pos, m))
            list->move = (--end)->move;
        else
            ++list;
    }
    return end;
}

bool has_legal_move(const Position& pos) { return LegalMoves(pos).size() != 0; }

} // namespace tessary
