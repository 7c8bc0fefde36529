// What a search is told before it starts, and the flags that end it.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/clock.h"
#include "tablebases/root_ranking.h"

namespace tessary {

// The arguments of "go". A limit of 0 is no limit.
struct SearchLimits {
    // By colour. In nodes-as-time mode the search turns its own side's into node counts.
    std::array<std::int64_t, 2> time = {}, inc = {};
    int nodes_per_ms = 0; // Set by the search in nodes-as-time mode.
    int moves_to_go = 0;
    Depth depth = 0;
    int move_time = 0;
    int mate = 0;
    bool infinite = false;
    Relaxed<bool> ponder = {}; // "ponderhit" clears it while the search runs.
    std::uint64_t nodes = 0;
    Milliseconds start_time = 0;
    std::vector<Move> searchmoves;

    // No further command will be read, so the answer must not wait for one.
    bool unattended = false;

    bool use_time_management() const { return !(mate || move_time || depth || infinite || nodes); }
    bool awaits_command() const { return (ponder || infinite) && !unattended; }
};

// The search's own copy of the option values, which makes "setoption" harmless while it runs.
struct SearchOptions {
    int contempt = 0;
    bool ponder = false;
    int multi_pv = 1;
    int move_overhead = 0;
    int minimum_thinking_time = 0;
    int slow_mover = 100;
    int nodestime = 0;
    TablebaseOptions tablebases;
};

// Every node of every thread reads the stop flag, so nothing busy may share its cache line.
struct alignas(CacheLineSize) SearchSignals {
    bool stopped() const { return stop.load(std::memory_order_relaxed); }

    std::atomic<bool> stop;
    std::atomic<bool> stop_on_ponderhit; // Thread 0 would have stopped, were it not pondering.
    std::atomic<bool> answering;         // Thread 0 has nothing left to do but print "bestmove".
    bool searching; // The UCI thread has started a search, and has not yet seen it end.

    std::mutex mutex;
    bool main_sleeping; // Thread 0 waits for "stop" or "ponderhit". Guarded by the mutex.
};

inline SearchSignals Signals;

// These are set before the helper threads wake, and only read afterwards.
inline SearchLimits Limits;
inline SearchOptions Options;
inline TablebaseLimits TbLimits;
inline std::array<Value, 2> DrawValue; // By side to move.

} // namespace tessary
