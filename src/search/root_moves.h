// The moves of the root, each with its score and its principal variation.
#pragma once

#include <span>

#include "board/types.h"

namespace tessary {

struct RootMoveEntry {
    Move move() const { return pv[0]; }
    std::span<const Move> line() const { return std::span(pv).first(std::size_t(pv_length)); }

    int pv_length;
    Value score; // -InfiniteValue unless the move was the best so far when it was last searched.
    Value previous_score; // At the end of the previous iteration.
    int tb_rank;
    std::array<Move, MaxPly> pv;
};

struct RootMoveList {
    RootMoveEntry& operator[](int i) { return moves[i]; }
    const RootMoveEntry& operator[](int i) const { return moves[i]; }
    std::span<RootMoveEntry> range(int first, int last) {
        return {&moves[first], moves.data() + last};
    }

    int count;
    std::array<RootMoveEntry, MaxMoves> moves;
};

// Highest score first. The list is nearly sorted already, which suits an insertion sort.
inline void stable_sort(std::span<RootMoveEntry> entries) {
    for (auto next = entries.begin(); next != entries.end(); ++next) {
        auto place = next;
        while (place != entries.begin() && place[-1].score < next->score) --place;
        std::rotate(place, next, next + 1);
    }
}

} // namespace tessary
