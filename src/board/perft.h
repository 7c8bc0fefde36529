// Counting the leaves of the tree of legal moves: the standard test of a move generator.
#pragma once

#include "board/position.h"

namespace tessary {

// The number of legal move sequences of the given length; 1 for a length of zero or less.
std::uint64_t perft(Position& pos, Depth depth);

} // namespace tessary
