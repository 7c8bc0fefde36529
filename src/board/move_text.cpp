/*
 * Writes squares, moves and scores as UCI text, and reads a move by writing out the legal moves
 * until one matches. Unknown or illegal text therefore finds nothing, and castling must be spelled
 * in the position's own style.
 */
#include "board/move_text.h"

#include <cctype>

#include "board/movegen.h"
#include "board/psqt.h"
#include "platform/text.h"

namespace tessary {

std::string uci_square(Square s) { return {char('a' + file_of(s)), char('1' + rank_of(s))}; }

std::string uci_move(Move m, bool chess960) {
    if (m == NO_MOVE) return "(none)";
    if (m == NULL_MOVE) return "0000";

    const Square from = from_square(m);
    Square to = to_square(m);
    // The stored destination is the rook's square, which standard notation replaces by the king's.
    if (kind_of(m) == MOVE_CASTLING && !chess960)
        to = make_square(wing_of(from, to) == KING_SIDE ? FILE_G : FILE_C, rank_of(from));

    std::string text = uci_square(from) + uci_square(to);
    if (kind_of(m) == MOVE_PROMOTION) text += PieceToChar[make_piece(BLACK, promotion_type(m))];
    return text;
}

Move uci_to_move(const Position& pos, std::string_view text) {
    std::string wanted(text);
    if (wanted.size() == 5) wanted[4] = char(std::tolower(static_cast<unsigned char>(wanted[4])));

    for (const ScoredMove& entry : LegalMoves(pos))
        if (uci_move(entry.move, pos.chess960) == wanted) return entry.move;
    return NO_MOVE;
}

std::string uci_value(Value v) {
    // Plies are turned into moves: 3 below MateValue gives (1 + 3) / 2, mate 2, and 4 above
    // -MateValue gives mate -2.
    if (v > MaxNonMateValue) return concat("mate ", (MateValue + 1 - v) / 2);
    if (v < -MaxNonMateValue) return concat("mate ", (-MateValue - v) / 2);
    return concat("cp ", v * 100 / PawnValueEg);
}

} // namespace tessary
