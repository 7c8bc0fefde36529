// If the opponent answers as expected, and our next move in that line had been the same for many
// iterations, the next search need only confirm it.
#pragma once

#include "board/make_move.h"
#include "search/root_moves.h"

namespace tessary {

class EasyMoveState {
public:
    // The move foreseen for this position, if any. The record is then clear for the new search.
    Move take(Key position_key) {
        const Move foreseen = position_key == expected_key ? pv[2] : NO_MOVE;
        *this = {};
        return foreseen;
    }

    // After each iteration.
    void update(Position& root, std::span<const Move> best_line) {
        if (best_line.size() < pv.size()) {
            *this = {};
            return;
        }
        stable_count = best_line[2] == pv[2] ? stable_count + 1 : 0;
        if (std::ranges::equal(best_line.first(pv.size()), pv)) return;

        std::ranges::copy(best_line.first(pv.size()), pv.begin());
        expected_key = after_move(root, pv[0], [this](Position& pos) {
            return after_move(pos, pv[1], [](Position& p) { return p.state->position_key; });
        });
    }

    // After the search. One easy move is never followed by another.
    void finish(bool easy_move_played) {
        if (stable_count < MinStableCount || easy_move_played) *this = {};
    }

private:
    static constexpr int MinStableCount = 6;

    int stable_count = 0;
    Key expected_key = 0;
    std::array<Move, 3> pv = {};
};

} // namespace tessary
