// Giving moves their ordering values, and taking them in that order. How ties fall is part of the
// engine's behaviour.
#pragma once

#include "search/thread.h"

namespace tessary {

using MoveSpan = std::span<ScoredMove>;

void score_captures(const Position& pos, MoveSpan moves);
void score_evasions(const SearchThread& th, MoveSpan moves);
void score_quiets(const SearchThread& th, MoveSpan moves);

// One step of a selection sort: takes the first of the best moves out of the rest of a list.
inline Move pick_best(ScoredMove*& first, ScoredMove* end) {
    ScoredMove* best = first;
    int best_value = first->value;
    for (ScoredMove* entry = first + 1; entry != end; ++entry)
        if (entry->value > best_value) {
            best = entry;
            best_value = entry->value;
        }
    const Move m = best->move;
    *best = *first++;
    return m;
}

// Highest value first; equal values keep their order. Only the moves are moved, not their values.
void sort_moves(MoveSpan moves);

// Brings the moves with positive values to the front, and returns them.
MoveSpan partition_positive(MoveSpan moves);

} // namespace tessary
