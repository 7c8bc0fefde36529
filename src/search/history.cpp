/*
 * Turns a node's outcome into move-ordering knowledge: killers and counter moves are replaced
 * outright, while history counters take a bonus and shrink in proportion to their size.
 */
#include "search/history.h"

#include <cstdlib>

namespace tessary {
namespace {

// Deeper nodes teach the tables nothing.
constexpr int MaxBonus = 323;

// A counter converges on Gain * Inertia, which must fit its 16 bits.
constexpr int Gain = 32, HistoryInertia = 324, CmhInertia = 936;
static_assert(Gain * std::max(HistoryInertia, CmhInertia) <= INT16_MAX);

// From 0, a bonus of 13 gives 32 * 13 = 416. A second one at inertia 324 adds 416 again, less 416
// * 13 / 324 = 16, which makes 816.
template <int Inertia>
std::int16_t updated(int counter, int bonus) {
    return std::int16_t(counter + Gain * bonus - counter * std::abs(bonus) / Inertia);
}

FORCE_INLINE void update_follow_ups(const FollowUps& tables, Piece pc, Square to, int bonus) {
    const auto update = [&](CmhSubtable* table) {
        if (table) (*table)[pc][to] = updated<CmhInertia>((*table)[pc][to], bonus);
    };
    update(tables.cmh);
    update(tables.fmh);
    update(tables.fmh2);
}

} // namespace

// The tried moves must be taken back first, since the moving pieces are read from the board.
void update_stats(SearchThread& th, Move best, std::span<const Move> quiets, int bonus) {
    const Position& pos = th.position;
    PlyState* const ss = pos.state;
    const FollowUps follow_ups(ss);

    // Storing the same move twice would push the other killer out.
    if (ss->killers[0] != best) ss->killers = {best, ss->killers[0]};
    if (follow_ups.cmh) {
        const Square previous = to_square(ss[-1].current_move);
        th.counter_moves[pos.piece_on(previous)][previous] = best;
    }
    // Killers and the counter move are already set here, whatever the bonus. stat_bonus gives 321
    // at depth 17, and 358 at 18.
    if (std::abs(bonus) > MaxBonus) return;

    auto& history = th.history[pos.side_to_move];
    const auto update = [&](Move m, int amount) {
        history[from_to(m)] = updated<HistoryInertia>(history[from_to(m)], amount);
        update_follow_ups(follow_ups, pos.moved_piece(m), to_square(m), amount);
    };
    update(best, bonus);
    for (const Move m : quiets) update(m, -bonus);
}

void update_cm_stats(const PlyState* ss, Piece pc, Square to, int bonus) {
    if (std::abs(bonus) <= MaxBonus) update_follow_ups(FollowUps(ss), pc, to, bonus);
}

} // namespace tessary
