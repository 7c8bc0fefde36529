// Draws by the 50-move rule and by repetition.
#pragma once

#include "board/movegen.h"

namespace tessary {

// Whether the entry's position also stood on the board at most `window` plies earlier.
inline bool repeats_within(const PlyState* st, int window) {
    for (int back = 4; back <= window; back += 2)
        if (st[-back].position_key == st->position_key) return true;
    return false;
}

// One repetition is enough: Game hides the earlier positions for which it would not be.
inline bool is_draw(const Position& pos) {
    if (pos.state->halfmove_clock > 99) [[unlikely]]
        return !is_checkmate(pos);
    return repeats_within(pos.state, pos.state->repetition_window);
}

} // namespace tessary
