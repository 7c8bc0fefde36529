// The answer to "d": the position, drawn for a person at a terminal.
#pragma once

#include <string>

#include "board/position.h"

namespace tessary {

// The board, its FEN, key and checkers, and what the tablebases say where they apply.
std::string describe_position(Position& pos);

} // namespace tessary
