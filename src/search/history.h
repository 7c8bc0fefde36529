// What the search learns about quiet moves: killers, counter moves and the history tables.
#pragma once

#include "search/thread.h"

namespace tessary {

constexpr int stat_bonus(Depth depth) { return depth * depth + 2 * depth - 2; }

// The counter-move history that a node's moves are judged by: as sequels to the opponent's last
// move, and to the own last two. Each is null when no real move was made at that ply.
struct FollowUps {
    explicit FollowUps(const PlyState* ss)
        : cmh(ss[-1].cmh_subtable), fmh(ss[-2].cmh_subtable), fmh2(ss[-4].cmh_subtable) {}

    FORCE_INLINE int sum(Piece pc, Square to) const {
        const auto entry = [&](const CmhSubtable* table) {
            return table ? int((*table)[pc][to]) : 0;
        };
        return entry(cmh) + entry(fmh) + entry(fmh2);
    }

    CmhSubtable *cmh, *fmh, *fmh2;
};

// Rewards the quiet move that was best at the current node, and punishes those tried before it.
void update_stats(SearchThread& th, Move best, std::span<const Move> quiets, int bonus);

// Adjusts the counter-move history of a move that was made at the given ply.
void update_cm_stats(const PlyState* ss, Piece pc, Square to, int bonus);

} // namespace tessary
