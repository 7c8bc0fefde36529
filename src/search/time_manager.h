// How long to think. In nodes-as-time mode every time here is a number of nodes.
#pragma once

#include "search/limits.h"

namespace tessary {

struct TimeManager {
    // Shares out the clock in Limits, at the given ply of the game.
    void allocate(Color us, int ply);

    // In nodes-as-time mode, charges the finished search to the budget.
    void settle(Color us);

    std::int64_t elapsed() const;

    Milliseconds start_time;
    std::int64_t optimum_time;    // What the search aims to use.
    std::int64_t maximum_time;    // What it must not exceed.
    std::int64_t available_nodes; // The budget of nodes-as-time mode, kept through a game.
};

inline TimeManager Time;

// Stops the search if a hard limit is reached. Every thread calls this now and then.
void check_time();

// After each iteration of thread 0: stops the search if another one is not worth its time.
void apply_stop_rule(Value value, Move easy_move);

// The place to print statistics while debugging; called once a second, and at the end of "bench".
inline void dbg_print() {}

} // namespace tessary
