// Squares, moves and scores as the UCI protocol writes them.
#pragma once

#include <string>

#include "board/position.h"

namespace tessary {

std::string uci_square(Square s);

// Castling is the king's own move in standard chess, and king takes rook in Chess960.
std::string uci_move(Move m, bool chess960);

// The legal move with that text, or NO_MOVE.
Move uci_to_move(const Position& pos, std::string_view text);

// "cp N" or "mate N".
std::string uci_value(Value v);

} // namespace tessary
