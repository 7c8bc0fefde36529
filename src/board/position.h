// The board, and what can be read off it.
#pragma once

#include "board/attacks.h"
#include "board/ply_state.h"

namespace tessary {

// for (Square s : pos.squares(c, pt)) visits a piece list, which ends at NO_SQUARE.
class PieceList {
public:
    explicit PieceList(const Byte<Square>* first) : cursor(first) {}

    Square operator[](int i) const { return cursor[i]; }
    PieceList begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }
    bool operator==(std::default_sentinel_t) const { return *cursor == NO_SQUARE; }
    Square operator*() const { return *cursor; }
    void operator++() { ++cursor; }

private:
    const Byte<Square>* cursor;
};

struct Position {
    static constexpr unsigned SlotsPerPiece = 16;

    // The top of a stack whose array the position's owner provides.
    PlyState* state = nullptr;

    std::array<Bitboard, 7> type_bitboards = {};
    std::array<Bitboard, 2> color_bitboards = {};
    Color side_to_move = WHITE;
    bool chess960 = false;
    std::array<Byte<Piece>, 64> board = {};

    // The piece lists. Moves are generated in their order, and making and unmaking a capture, a
    // promotion or castling can change that order. So every move made shows in later node counts.
    std::array<Byte<unsigned>, 16> piece_slot = // By piece: its next free slot.
        table_of<16, Piece>([](Piece pc) { return Byte(unsigned(SlotsPerPiece * pc)); });
    std::array<Byte<Square>, 256> piece_squares = // By slot.
        table_of<256>([](int) { return Byte(NO_SQUARE); });
    std::array<Byte<unsigned>, 64> square_slot = {}; // By occupied square.

    // By square: the rights lost by a move from it or to it.
    std::array<Byte<CastlingRights>, 64> castling_loss = {};
    // By single right: where its rook starts, and which squares must be empty.
    std::array<Byte<Square>, 16> castling_rook_from = {};
    std::array<Bitboard, 16> castling_clear = {};

    std::uint16_t plies_played = 0; // Of the game up to the root; the search does not advance it.

    // Counts every do_move(). Other threads read it, so it has a cache line to itself.
    alignas(CacheLineSize) Relaxed<std::uint64_t> nodes = {};

    Bitboard pieces() const { return type_bitboards[ALL_PIECES]; }
    Bitboard pieces(PieceType pt) const { return type_bitboards[pt]; }
    Bitboard pieces(PieceType a, PieceType b) const { return pieces(a) | pieces(b); }
    Bitboard pieces(Color c) const { return color_bitboards[c]; }
    Bitboard pieces(Color c, PieceType pt) const { return pieces(c) & pieces(pt); }
    Bitboard pieces(Color c, PieceType a, PieceType b) const { return pieces(c) & pieces(a, b); }

    Piece piece_on(Square s) const { return board[s]; }
    bool empty(Square s) const { return piece_on(s) == NO_PIECE; }
    Piece moved_piece(Move m) const { return piece_on(from_square(m)); }

    PieceList squares(Color c, PieceType pt) const {
        return PieceList(&piece_squares[SlotsPerPiece * make_piece(c, pt)]);
    }
    Square square(Color c, PieceType pt) const { return squares(c, pt)[0]; }
    int count(Color c, PieceType pt) const {
        return int(piece_slot[make_piece(c, pt)] % SlotsPerPiece);
    }
    int piece_count() const { return int(state->material_key & 0xFF); }

    Bitboard checkers() const { return state->checkers; }
    Value non_pawn_material(Color c) const { return state->non_pawn_material[c]; }
    Value non_pawn_material() const { return non_pawn_material(WHITE) + non_pawn_material(BLACK); }
    CastlingRights castling_rights(Color c) const {
        return state->castling_rights & castling_rights_of(c);
    }

    // Where the current ply's move list begins.
    ScoredMove* list_start() const { return state[-1].moves_end; }

    bool is_capture(Move m) const {
        return (!empty(to_square(m)) && kind_of(m) != MOVE_CASTLING)
               || kind_of(m) == MOVE_EN_PASSANT;
    }

    bool is_capture_or_promotion(Move m) const {
        return kind_of(m) == MOVE_NORMAL ? !empty(to_square(m)) : kind_of(m) != MOVE_CASTLING;
    }

    // These three change the board and the lists, but not the keys and sums.
    void put_piece(Piece pc, Square s);
    void remove_piece(Piece pc, Square s);
    void move_piece(Piece pc, Square from, Square to);

private:
    void toggle(Piece pc, Bitboard b) {
        type_bitboards[ALL_PIECES] ^= b;
        type_bitboards[type_of(pc)] ^= b;
        color_bitboards[color_of(pc)] ^= b;
    }
};

inline void Position::put_piece(Piece pc, Square s) {
    toggle(pc, square_bb(s));
    board[s] = pc;

    const unsigned slot = piece_slot[pc];
    piece_slot[pc] = slot + 1;
    square_slot[s] = slot;
    piece_squares[slot] = s;
}

inline void Position::remove_piece(Piece pc, Square s) {
    toggle(pc, square_bb(s));
    board[s] = NO_PIECE;

    // The last piece of the list fills the gap.
    const unsigned gap = square_slot[s], last = piece_slot[pc] - 1;
    const Square filler = piece_squares[last];
    piece_slot[pc] = last;
    square_slot[filler] = gap;
    piece_squares[gap] = filler;
    piece_squares[last] = NO_SQUARE;
}

inline void Position::move_piece(Piece pc, Square from, Square to) {
    toggle(pc, square_bb(from) | square_bb(to));
    board[from] = NO_PIECE;
    board[to] = pc;

    const unsigned slot = square_slot[from];
    square_slot[to] = slot;
    piece_squares[slot] = to;
}

// The bishops, rooks and queens of both colours that attack s under the given occupancy.
inline Bitboard slider_attackers_to(const Position& pos, Square s, Bitboard occupied) {
    return (rook_attacks(s, occupied) & pos.pieces(ROOK, QUEEN))
           | (bishop_attacks(s, occupied) & pos.pieces(BISHOP, QUEEN));
}

// The pieces of both colours that attack s under the given occupancy.
inline Bitboard attackers_to(const Position& pos, Square s, Bitboard occupied) {
    return (pawn_attacks(BLACK, s) & pos.pieces(WHITE, PAWN))
           | (pawn_attacks(WHITE, s) & pos.pieces(BLACK, PAWN))
           | (knight_attacks(s) & pos.pieces(KNIGHT)) | (king_attacks(s) & pos.pieces(KING))
           | slider_attackers_to(pos, s, occupied);
}

// The pieces that give check to the king of the given colour.
inline Bitboard checkers_of(const Position& pos, Color c) {
    return attackers_to(pos, pos.square(c, KING), pos.pieces()) & pos.pieces(~c);
}

} // namespace tessary
