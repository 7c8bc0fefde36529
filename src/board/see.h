// Static exchange evaluation: what a move wins or loses on its destination square.
#pragma once

#include "board/position.h"

namespace tessary {

// Whether the mover comes out at least `threshold` ahead when both sides go on capturing on the
// destination, cheapest piece first, for as long as it pays.
bool see_test(const Position& pos, Move m, Value threshold);

} // namespace tessary
