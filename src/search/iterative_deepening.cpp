/*
 * Searches the root one depth deeper at a time until a stop flag or a limit ends it. An iteration
 * takes the requested lines in turn, searches each through a window that widens until the value
 * fits, and sorts the root moves so that the best come first. The threads run the same loop on
 * their own root moves. Thread 0 also handles reports, stopping and the easy move, while helpers
 * skip some depths.
 */
#include "search/iterative_deepening.h"

#include "search/easy_move.h"
#include "search/report.h"
#include "search/search.h"
#include "search/time_manager.h"
#include "search/tt.h"

namespace tessary {
namespace {

constexpr Depth MinAspirationDepth = 5;
constexpr Value AspirationDelta = 18;

constexpr double BestMoveChangeDecay = 0.505;

// The patterns of depths to skip. There are n rows of each size n: half zeros and half ones, in
// every rotation.
constexpr std::array<int, 20> HalfDensityRowSize = {2, 2, 4, 4, 4, 4, 6, 6, 6, 6,
                                                    6, 6, 8, 8, 8, 8, 8, 8, 8, 8};

// Row 4 has size 4 and rotation 2, so it starts 1, 1, 0, 0. A one means skip.
constexpr auto HalfDensity = table_of<HalfDensityRowSize.size()>([](int row) {
    const int size = HalfDensityRowSize[row];
    const int rotation =
        row - int(std::ranges::find(HalfDensityRowSize, size) - HalfDensityRowSize.begin());
    return table_of<8>([=](int i) { return (i + rotation) % size >= size / 2; });
});

// Thread 0 carries this from one search to the next.
EasyMoveState EM;

class IterativeDeepening {
public:
    explicit IterativeDeepening(SearchThread& thread) : th(thread) {}

    void run() {
        prepare_stack();
        if (th.is_main()) begin_main_search();

        while (next_depth()) {
            if (!th.is_main() && helper_skips_depth(th.index, depth, th.position.plies_played))
                continue;
            search_lines();
            // An interrupted iteration does not count, because choose_best_thread compares threads
            // by this depth.
            if (!Signals.stopped()) th.completed_depth = depth;
            if (th.is_main()) consider_stopping();
        }
        if (th.is_main()) EM.finish(mainThread.easy_move_played);
    }

private:
    void prepare_stack() {
        PlyState* const root = th.position.state;
        // Nodes near the root look back at plies before it, so those entries are reset too. The
        // root itself gets ply 1.
        for (int i = -SearchLookBack; i < MaxPly; ++i) {
            root[i].search_frame() = {};
            root[i].ply = std::max(i + 1, 0);
        }
        th.completed_depth = 0;
    }

    void begin_main_search() {
        easy_move = EM.take(th.position.state->position_key);
        TT.new_search();
        mainThread.easy_move_played = false;
        mainThread.best_move_changes = 0;
    }

    // The depth limit is that of thread 0; the helpers go on for as long as it does.
    bool next_depth() {
        // Raised before the test: with a limit of 10, thread 0 leaves 11 here, which is what ends
        // the helpers.
        th.root_depth = ++depth;
        return depth < MaxPly && !Signals.stopped()
               && !(Limits.depth && Threads.main().root_depth > Limits.depth);
    }

    // One iteration. Each line is chosen among the moves of one tablebase rank.
    void search_lines() {
        if (th.is_main()) {
            mainThread.best_move_changes *= BestMoveChangeDecay;
            mainThread.failed_low = false;
        }
        // The search overwrites scores, often with -InfiniteValue, so the centre of the next
        // window is saved first.
        for (RootMoveEntry& entry : moves.range(0, moves.count)) entry.previous_score = entry.score;

        int group_start = th.pv_last = 0;
        for (int line = 0; line < multi_pv && !Signals.stopped(); ++line) {
            th.pv_index = line;
            if (line == th.pv_last) {
                group_start = line;
                th.pv_last = end_of_group(line);
            }
            search_line();
            stable_sort(moves.range(group_start, line + 1));

            if (th.is_main() && (Signals.stopped() || line + 1 == multi_pv || reports_progress()))
                uci_print_pv(th, depth, alpha, beta);
        }
    }

    int end_of_group(int first) const {
        int end = first + 1;
        while (end < moves.count && moves[end].tb_rank == moves[first].tb_rank) ++end;
        return end;
    }

    // Starts with a narrow window around the previous score, and widens it until the value fits.
    void search_line() {
        if (depth >= MinAspirationDepth) {
            const Value previous = moves[th.pv_index].previous_score;
            alpha = std::max(previous - AspirationDelta, -InfiniteValue);
            beta = std::min(previous + AspirationDelta, InfiniteValue);
        }

        // Successive failures widen by 18, 27, then 38.
        for (Value delta = AspirationDelta;; delta += delta / 4 + 5) {
            value = search_PV(th, alpha, beta, depth);
            // Sorting before the stop test lets moves finished before an interruption take their
            // place.
            stable_sort(moves.range(th.pv_index, th.pv_last));
            if (Signals.stopped() || (value > alpha && value < beta)) return;

            if (th.is_main() && multi_pv == 1 && reports_progress())
                uci_print_pv(th, depth, alpha, beta);
            widen_window(delta);
        }
    }

    // From a window of 22 to 58 and a delta of 18, a value of 60 gives 40 to 78, and a value of 20
    // gives 2 to 40.
    void widen_window(Value delta) {
        const Value middle = (alpha + beta) / 2;
        if (value >= beta) {
            alpha = middle;
            beta = std::min(value + delta, InfiniteValue);
            return;
        }
        beta = middle;
        alpha = std::max(value - delta, -InfiniteValue);
        // A falling score withdraws an earlier decision to stop on "ponderhit"; the stop rule then
        // decides afresh.
        if (th.is_main()) {
            mainThread.failed_low = true;
            Signals.stop_on_ponderhit = false;
        }
    }

    void consider_stopping() {
        // Rounds plies up to moves: 5 or 6 below MateValue both give 3.
        const int moves_to_mate = (MateValue - value + 1) / 2;
        if (Limits.mate && value >= MateInMaxPlyValue && moves_to_mate <= Limits.mate)
            Signals.stop = true;

        // Without time management no easy move is recorded for the next search.
        if (!Limits.use_time_management()) return;
        if (!Signals.stopped() && !Signals.stop_on_ponderhit) apply_stop_rule(value, easy_move);
        EM.update(th.position, moves[0].line());
    }

    SearchThread& th;
    RootMoveList& moves = th.root_moves;
    // Initialised from moves, which must therefore stay declared above it.
    const int multi_pv = std::min(Options.multi_pv, moves.count);

    Depth depth = 0;
    Value alpha = -InfiniteValue, beta = InfiniteValue;
    Value value = -InfiniteValue; // Of the latest search of the root.
    Move easy_move = NO_MOVE;
};

} // namespace

void thread_search(SearchThread& th) { IterativeDeepening(th).run(); }

bool helper_skips_depth(int thread_index, Depth depth, int plies_played) {
    // Helpers count from 1. Thread 1 skips odd sums of depth and plies, thread 2 even ones, and
    // thread 21 uses row 0 again.
    const int row = (thread_index - 1) % int(HalfDensity.size());
    return HalfDensity[row][(depth + plies_played) % HalfDensityRowSize[row]];
}

} // namespace tessary
