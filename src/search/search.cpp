// A node of the main search, step by step.
#include "search/search.h"

#include "search/early_pruning.h"
#include "search/move_loop.h"
#include "search/time_manager.h"
#include "tablebases/probe.h"

namespace tessary {
namespace {

// Nodes between two looks at the clock; fewer under a small node limit.
constexpr std::uint64_t TimeCheckInterval = 4096, ChecksPerNodeLimit = 1024;

constexpr Depth TablebaseDepthBonus = 6;

constexpr Depth MinDeepeningDepth = 6;
constexpr Value DeepeningMargin = 256;

// Whichever thread runs out first looks at the clock for all of them.
FORCE_INLINE void count_down_to_time_check(SearchThread& th) {
    if (th.reset_calls) [[unlikely]] {
        th.reset_calls = false;
        th.calls_count =
            int(Limits.nodes ? std::min(Limits.nodes / ChecksPerNodeLimit, TimeCheckInterval)
                             : TimeCheckInterval);
    }
    if (--th.calls_count <= 0) [[unlikely]] {
        for (const auto& thread : Threads.threads) thread->reset_calls = true;
        check_time();
    }
}

// Nothing found here can beat a shorter mate that is already known.
template <NodeKind Kind>
FORCE_INLINE Outcome try_mate_distance(Node& node) {
    const Value alpha = std::max(node.alpha, mated_in(node.ss->ply));
    const Value beta = std::min(node.beta, mate_in(node.ss->ply + 1));
    if (alpha >= beta) return alpha;

    // A zero window that is still open has not changed.
    if constexpr (Kind == PV_NODE) {
        node.alpha = alpha;
        node.beta = beta;
    }
    return Unsettled;
}

FORCE_INLINE bool tablebases_apply(const Node& node) {
    const int pieces = node.pos.piece_count();
    return pieces <= TbLimits.TB_Cardinality
           && (pieces < TbLimits.TB_Cardinality || node.depth >= TbLimits.TB_ProbeDepth)
           && node.ss->halfmove_clock == 0 && !node.ss->castling_rights;
}

// A result that the 50-move rule spoils is a draw, tinted by who would otherwise win.
Value tablebase_value(Wdl wdl, int ply) {
    const int spoiled = TbLimits.TB_UseRule50 ? WDL_CURSED_WIN : WDL_DRAW;
    if (wdl > spoiled) return TablebaseWinValue - ply;
    if (wdl < -spoiled) return ply - TablebaseWinValue;
    return 2 * wdl;
}

FORCE_INLINE Outcome try_tablebases(const Node& node) {
    if (!tablebases_apply(node)) [[likely]]
        return Unsettled;
    const Probe<Wdl> probe = TB_probe_wdl(node.pos);
    if (probe.failed()) return Unsettled;

    node.th.tb_hits += 1;
    const Value value = tablebase_value(probe.value, node.ss->ply);
    node.tt.entry->save(node.key, value_to_tt(value, node.ss->ply), EXACT_BOUND,
                        std::min(node.depth + TablebaseDepthBonus, MaxPly - 1), NO_MOVE, NoValue);
    return value;
}

// The children that are likely to come first can be on their way while this node is evaluated.
FORCE_INLINE void prefetch_first_children(const Node& node) {
    tt_prefetch(key_after_null_move(node.pos));
    if (node.tt.move) tt_prefetch(key_after(node.pos, node.tt.move));
}

// Sets the static evaluation, and returns the best guess at the node's value.
FORCE_INLINE Value evaluate_node(const Node& node) {
    const Value eval = node.ss->static_eval = static_evaluation(node.th, node.tt);
    if (!node.tt.found) node.tt.entry->save(node.key, NoValue, NO_BOUND, NoDepth, NO_MOVE, eval);
    return node.tt.refine(eval);
}

// A deep node without a move to try first finds one with a shallower search.
template <NodeKind Kind>
FORCE_INLINE void deepen_internally(Node& node) {
    if (node.depth < MinDeepeningDepth || node.tt.move) return;
    if (Kind == NON_PV_NODE && node.ss->static_eval + DeepeningMargin < node.beta) return;

    const Depth depth = 3 * node.depth / 4 - 2;
    const NoEarlyPruning guard(node.ss);
    if constexpr (Kind == NON_PV_NODE)
        search_NonPV(node.th, node.alpha, depth, node.cut_node);
    else
        search_PV(node.th, node.alpha, node.beta, depth);

    const TTLookup again = look_up(node.key, node.ss->ply);
    node.tt = {again, again.move, node.tt.value};
}

// Everything that can end a node before it is evaluated.
template <NodeKind Kind>
FORCE_INLINE Outcome open_node(Node& node) {
    SearchThread& th = node.th;
    PlyState* const ss = node.ss;
    ss->move_count = ss->history_score = 0;
    count_down_to_time_check(th);
    if constexpr (Kind != NON_PV_NODE) th.sel_depth = std::max(th.sel_depth, ss->ply);

    if constexpr (Kind != ROOT_NODE) {
        if (Signals.stopped() || is_draw(node.pos) || ss->ply >= MaxPly) return terminal_value(th);
        if (const Outcome value = try_mate_distance<Kind>(node)) return value;
    }

    ss->cmh_subtable = nullptr;
    ss[1].excluded_move = NO_MOVE;
    ss[2].killers = {NO_MOVE, NO_MOVE};

    TTLookup& tt = node.tt = look_up(node.key, ss->ply);
    if constexpr (Kind == ROOT_NODE) tt.move = th.root_moves[th.pv_index].move();
    if (Kind == NON_PV_NODE && tt.cuts_off(node.depth, node.beta)) {
        if (tt.move && tt.value >= node.beta) node.credit_best_move(tt.move, {});
        return tt.value;
    }
    return Kind == ROOT_NODE ? Unsettled : try_tablebases(node);
}

template <NodeKind Kind>
FORCE_INLINE Value search_node(SearchThread& th, Value alpha, Value beta, Depth depth,
                               bool cut_node) {
    assert(alpha < beta && depth >= 1);
    Node node{th, alpha, beta, depth, cut_node};
    if (const Outcome value = open_node<Kind>(node)) return *value;
    prefetch_first_children(node);

    if (node.in_check) {
        node.ss->static_eval = NoValue;
    } else if (const Value eval = evaluate_node(node); !node.ss->no_early_pruning) {
        if (const Outcome value = try_early_pruning<Kind>(node, eval)) return *value;
        deepen_internally<Kind>(node);
    }

    MoveLoopBuffers buffers;
    return MoveLoop<Kind>(node, buffers).run();
}

} // namespace

Value search_PV(SearchThread& th, Value alpha, Value beta, Depth depth) {
    return th.position.state->ply == 1 ? search_node<ROOT_NODE>(th, alpha, beta, depth, false)
                                       : search_node<PV_NODE>(th, alpha, beta, depth, false);
}

Value search_NonPV(SearchThread& th, Value alpha, Depth depth, bool cut_node) {
    return search_node<NON_PV_NODE>(th, alpha, alpha + 1, depth, cut_node);
}

} // namespace tessary
