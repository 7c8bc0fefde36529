// Making and unmaking moves. Each make pushes a PlyState entry, which must exist.
#pragma once

#include "board/keys.h"
#include "board/legality.h"

namespace tessary {

// The move must be legal, and the flag must say whether it gives check.
void do_move(Position& pos, Move m, bool is_check);
inline void do_move(Position& pos, Move m) { do_move(pos, m, gives_check(pos, m)); }
void undo_move(Position& pos, Move m);

// Not while in check.
void do_null_move(Position& pos);
void undo_null_move(Position& pos);

// What question(pos) answers once the move is made.
auto after_move(Position& pos, Move m, auto question) {
    do_move(pos, m);
    const auto answer = question(pos);
    undo_move(pos, m);
    return answer;
}

// The position key after a move, good enough for a prefetch: it knows nothing of castling, en
// passant and promotion.
inline Key key_after(const Position& pos, Move m) {
    const Square from = from_square(m), to = to_square(m);
    const Piece pc = pos.piece_on(from);
    return pos.state->position_key ^ zob.side ^ zob.piece_square[pos.piece_on(to)][to]
           ^ zob.piece_square[pc][from] ^ zob.piece_square[pc][to];
}

inline Key key_after_null_move(const Position& pos) {
    const PlyState& st = *pos.state;
    const Key ep_key = st.ep_square == NoEpSquare ? 0 : zob.ep_file[file_of(st.ep_square)];
    return st.position_key ^ zob.side ^ ep_key;
}

} // namespace tessary
