/*
 * Starts, stops and awaits searches on behalf of the thread that controls them. start_thinking()
 * first finishes any earlier search, then fills the shared limits and every thread's root before
 * it signals the main thread. Signals.searching stays true until someone has waited for the main
 * thread, even if the search itself is over. Stopping and ponderhit work under Signals.mutex.
 */
#include "search/control.h"

#include <cstring>

#include "board/check_info.h"
#include "board/movegen.h"
#include "search/tt.h"

namespace tessary {
namespace {

std::vector<ScoredMove> allowed_root_moves(const Position& root) {
    const std::vector<Move>& named = Limits.searchmoves;
    std::vector<ScoredMove> moves;
    // Going through the legal moves drops illegal and repeated entries of searchmoves. An empty
    // list allows every legal move.
    for (const ScoredMove& entry : LegalMoves(root))
        if (named.empty() || std::ranges::count(named, entry.move))
            moves.push_back({entry.move, 0});
    return moves;
}

// The root's history comes along, for the sake of repetitions.
void copy_root(const Position& root, SearchThread& th) {
    const int history = std::max<int>(SearchLookBack, root.state->repetition_window);
    // The states keep their order and the root's own comes last: with a history of 8,
    // root.state[-8] goes to ply_states[0] and root.state[0] to ply_states[8].
    for (int i = 0; i <= history; ++i) th.ply_states[i].position_state() = root.state[i - history];

    th.position = root;
    // The copied position still points to the game's states. It must be redirected first, or the
    // next line would write into them.
    th.position.state = &th.ply_states[history];
    th.position.state[-1].moves_end = th.move_buffer.data();
    pos_set_check_info(th.position);
}

void prepare_thread(SearchThread& th, const Position& root, std::span<const ScoredMove> moves) {
    copy_root(root, th);
    th.position.nodes = 0;
    th.tb_hits = 0;
    th.root_depth = 0;
    th.sel_depth = 0;
    th.reset_calls = true;

    th.root_moves.count = 0;
    for (const auto [m, rank] : moves)
        th.root_moves[th.root_moves.count++] = {1, -InfiniteValue, -InfiniteValue, rank, {m}};
}

// With Signals.mutex held.
void stop_and_wake_main_thread() {
    // Set before the signal, so that the woken thread finds it. Clearing main_sleeping keeps a
    // second stop from leaving a stray signal, which would let a later wait through at once.
    Signals.stop = true;
    if (Signals.main_sleeping) Threads.main().start_event.signal();
    Signals.main_sleeping = false;
}

// In place: the tables are too large for a temporary on the stack.
template <typename T>
void zero(T& table) {
    static_assert(std::is_trivial_v<T>);
    std::memset(&table, 0, sizeof table);
}

} // namespace

void start_thinking(Game& root, const SearchLimits& limits, const SearchOptions& options) {
    // Must come first: a running search may still use the limits, options and thread data replaced
    // below.
    finish_search();
    Signals.stop = Signals.stop_on_ponderhit = Signals.answering = false;
    Limits = limits;
    Options = options;

    std::vector<ScoredMove> moves = allowed_root_moves(root.position());
    TbLimits = rank_root_moves(root, moves, options.tablebases);
    for (const auto& th : Threads.threads) prepare_thread(*th, root.position(), moves);
    // Must follow prepare_thread(), which resets tb_hits to 0.
    if (TbLimits.TB_RootInTB) Threads.main().tb_hits = moves.size();

    Signals.searching = true;
    Threads.main().start_event.signal();
}

void stop_search() {
    const std::lock_guard lock(Signals.mutex);
    if (Signals.searching) stop_and_wake_main_thread();
}

void ponderhit() {
    const std::lock_guard lock(Signals.mutex);
    Limits.ponder = false;
    if (Signals.stop_on_ponderhit || Signals.main_sleeping) stop_and_wake_main_thread();
}

void finish_search() {
    if (!Signals.searching) return;
    // Such a search does not end by itself, so the wait below would hang without a stop.
    if (Limits.awaits_command()) stop_search();
    thread_wait_for_search_finished(Threads.main());
}

// Whoever has read "bestmove" must find the search over, even if thread 0 is yet to say so.
bool search_has_ended() {
    if (Signals.answering) finish_search();
    return !Signals.searching;
}

void thread_wait_for_search_finished(SearchThread& th) {
    // The event lets one wait through per signal. finish_search() checks Signals.searching so as
    // not to wait twice for the same search.
    th.finished_event.wait();
    if (th.is_main()) Signals.searching = false;
}

// No search may be running, as the tables are overwritten without a lock.
void search_clear() {
    TT.clear();
    for (const auto& table : Threads.cmh_tables)
        if (table) zero(*table);
    for (const auto& th : Threads.threads) {
        zero(th->counter_moves);
        zero(th->history);
    }
    mainThread.previous_score = InfiniteValue;
}

} // namespace tessary
