#include "search/driver.h"

#include "board/make_move.h"
#include "board/movegen.h"
#include "board/psqt.h"
#include "search/control.h"
#include "search/iterative_deepening.h"
#include "search/report.h"
#include "search/time_manager.h"
#include "search/tt.h"

namespace tessary {
namespace {

void set_draw_values(Color us) {
    const Value contempt = Options.contempt * PawnValueEg / 100;
    DrawValue[us] = -contempt;
    DrawValue[~us] = contempt;
}

// The protocol forbids an answer to "go infinite" or "go ponder" before "stop" or "ponderhit".
void wait_for_leave_to_answer(SearchThread& main) {
    {
        const std::lock_guard lock(Signals.mutex);
        if (Signals.stop || !Limits.awaits_command()) return;
        Signals.main_sleeping = true;
    }
    main.start_event.wait();
}

// A line of a single move may still get a reply to ponder on from the table.
void extract_ponder_from_tt(RootMoveEntry& entry, Position& root) {
    const Move reply = after_move(root, entry.move(), [](const Position& pos) {
        const auto [tt_entry, found] = tt_probe(pos.state->position_key);
        const Move m = found ? tt_entry->best_move() : NO_MOVE;
        return LegalMoves(pos).contains(m) ? m : NO_MOVE;
    });
    if (reply != NO_MOVE) entry.pv[entry.pv_length++] = reply;
}

struct SearchResult {
    std::string info_lines; // Those of a chosen helper, which has printed none itself.
    RootMoveEntry line;
};

// Ends the helpers' searches, and returns the line to play.
SearchResult collect_result(SearchThread& main) {
    for (const auto& helper : Threads.helpers()) thread_wait_for_search_finished(*helper);

    SearchThread& best = choose_best_thread();
    const std::string info_lines =
        best.is_main() ? "" : pv_lines(best, best.completed_depth, -InfiniteValue, InfiniteValue);

    RootMoveEntry& entry = best.root_moves[0];
    mainThread.previous_score = entry.score;
    if (entry.pv_length == 1) extract_ponder_from_tt(entry, main.position);
    return {info_lines, entry};
}

} // namespace

void main_search_driver() {
    SearchThread& main = Threads.main();
    const Color us = main.position.side_to_move;
    Time.allocate(us, main.position.plies_played);
    set_draw_values(us);

    const bool has_moves = main.root_moves.count > 0;
    if (has_moves) {
        for (const auto& helper : Threads.helpers()) helper->start_event.signal();
        thread_search(main);
    } else {
        print_final_position(main.position);
    }
    Time.settle(us);

    wait_for_leave_to_answer(main);
    Signals.stop = true;
    const SearchResult result = has_moves ? collect_result(main) : SearchResult{};
    Signals.answering = true;
    print_best_move(result.info_lines, result.line, main.position.chess960);
}

// A helper wins the vote with a higher score from a search that is no shallower.
SearchThread& choose_best_thread() {
    SearchThread* best = &Threads.main();
    if (mainThread.easy_move_played || Options.multi_pv != 1 || Limits.depth) return *best;

    for (const auto& helper : Threads.helpers())
        if (helper->root_moves[0].score > best->root_moves[0].score
            && helper->completed_depth >= best->completed_depth)
            best = helper.get();
    return *best;
}

} // namespace tessary
