// What each search thread owns, and the pool of them.
#pragma once

#include <thread>

#include "eval/evaluate.h"
#include "platform/event.h"
#include "platform/pages.h"
#include "search/limits.h"
#include "search/root_moves.h"

namespace tessary {

inline constexpr int MaxThreads = 128;

// The statistics look back this many plies, also from the root.
inline constexpr int SearchLookBack = 5;

// A tablebase probe at the deepest node still plays out its captures.
inline constexpr int MaxSearchPlies = MaxPly + 10;

// Counter-move history, by the piece and destination of an earlier move. The threads of a NUMA node
// share one table, and accept that an update is lost now and then.
using CmhTable = Table<CmhSubtable, 16, 64>;

struct SearchThread {
    bool is_main() const { return index == 0; }

    Position position;

    int index;
    int pv_index; // The line being searched.
    int pv_last;  // The end of its group of root moves with equal tablebase rank.
    int sel_depth;
    Depth completed_depth;
    int calls_count; // Nodes until the next look at the clock.
    CmhTable* cmh_table;

    // What other threads read or write during the search keeps off the busy cache lines.
    alignas(CacheLineSize) Relaxed<bool> reset_calls;
    alignas(CacheLineSize) Relaxed<std::uint64_t> tb_hits;
    Relaxed<Depth> root_depth;

    std::array<PlyState, MaxRepetitionWindow + 1 + MaxSearchPlies> ply_states;
    Table<Move, 16, 64> counter_moves;    // By the previous move's piece and destination.
    Table<std::int16_t, 2, 4096> history; // By colour and from_to().
    PawnHashTable pawn_table;
    MaterialHashTable material_table;
    std::array<ScoredMove, MaxSearchPlies * MaxMoves> move_buffer;
    RootMoveList root_moves;

    bool exit_requested;
    std::thread os_thread;
    Event start_event; // For thread 0 it also ends the wait for "stop" or "ponderhit".
    Event finished_event;
};

// It changes only between searches.
struct ThreadPool {
    int num_threads() const { return int(threads.size()); }
    SearchThread& main() const { return *threads.front(); }
    auto helpers() const { return std::span(threads).subspan(1); }

    std::vector<InPages<SearchThread>> threads;
    std::vector<InPages<CmhTable>> cmh_tables; // By NUMA node; null where no thread has been.
    Event handshake_event;                     // A new thread has entered itself.
};

inline ThreadPool Threads;

inline std::uint64_t threads_nodes_searched() {
    std::uint64_t nodes = 0;
    for (const auto& th : Threads.threads) nodes += th->position.nodes;
    return nodes;
}

inline std::uint64_t threads_tb_hits() {
    std::uint64_t hits = 0;
    for (const auto& th : Threads.threads) hits += th->tb_hits;
    return hits;
}

// How the search of thread 0 is going, which decides when it may stop.
struct alignas(CacheLineSize) MainThreadState {
    bool easy_move_played;
    bool failed_low;          // In the current iteration.
    double best_move_changes; // Older changes fade with each iteration.
    Value previous_score;     // Of the move that the previous search played.
};

inline MainThreadState mainThread;

} // namespace tessary
