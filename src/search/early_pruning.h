// Ways to settle a node without searching all its moves. None applies in check.
#pragma once

#include "board/psqt.h"
#include "search/move_picker.h"
#include "search/node.h"

namespace tessary {

// By depth.
inline constexpr std::array<Value, 4> razor_margin = {483, 570, 603, 554};

inline constexpr Depth MaxFutilityDepth = 6;
inline constexpr Value FutilityMarginPerPly = 150;

inline constexpr Depth NullVerificationDepth = 12, UnconditionalNullDepth = 13;

inline constexpr Depth MinProbcutDepth = 5, ProbcutReduction = 4;
inline constexpr Value ProbcutMargin = 200;

// Far below alpha near the leaves, only a capture can help.
FORCE_INLINE Outcome try_razoring(const Node& node, Value eval) {
    if (node.depth >= Depth(razor_margin.size())) return Unsettled;
    const Value lowered_alpha = node.alpha - razor_margin[node.depth];
    if (eval > lowered_alpha) return Unsettled;

    if (node.depth == 1) return qsearch_NonPV_false(node.th, node.alpha, 0);
    const Value value = qsearch_NonPV_false(node.th, lowered_alpha, 0);
    return value <= lowered_alpha ? value : Unsettled;
}

// Far above beta near the leaves, some move will keep us there.
FORCE_INLINE bool is_far_above_beta(const Node& node, Value eval) {
    return node.depth <= MaxFutilityDepth && eval - FutilityMarginPerPly * node.depth >= node.beta
           && eval < KnownWinValue && node.has_pieces();
}

FORCE_INLINE Value search_null_move(const Node& node, Depth depth) {
    PlyState* const ss = node.ss;
    ss->current_move = NULL_MOVE;
    ss->cmh_subtable = nullptr;
    ss->moves_end = node.pos.list_start();

    const NoEarlyPruning guard(ss + 1);
    do_null_move(node.pos);
    const Value value = -search_zero_window(node.th, -node.beta, depth, !node.cut_node);
    undo_null_move(node.pos);
    return value;
}

// If passing is good enough, moving will be. With pawns alone zugzwang is too likely for that.
FORCE_INLINE Outcome try_null_move(const Node& node, Value eval) {
    const Value beta = node.beta;
    const Depth depth = node.depth;
    if (eval < beta || !node.has_pieces()) return Unsettled;
    if (depth < UnconditionalNullDepth && node.ss->static_eval < beta - 35 * (depth - 6))
        return Unsettled;

    const Depth reduction = (823 + 67 * depth) / 256 + std::min((eval - beta) / PawnValueMg, 3);
    Value value = search_null_move(node, depth - reduction);
    if (value < beta) return Unsettled;

    if (value >= MateInMaxPlyValue) value = beta; // A mate after a pass proves nothing.
    if (depth < NullVerificationDepth && std::abs(beta) < KnownWinValue) return value;

    const NoEarlyPruning guard(node.ss);
    const Value verified = search_zero_window(node.th, beta - 1, depth - reduction, false);
    return verified >= beta ? value : Unsettled;
}

// A good capture that is well above beta in a shallow search will be above beta in a full one.
FORCE_INLINE Outcome try_probcut(const Node& node) {
    if (node.depth < MinProbcutDepth || std::abs(node.beta) >= MateInMaxPlyValue) return Unsettled;

    const Value raised_beta = node.beta + ProbcutMargin;
    picker_init_probcut(node.pos, node.tt.move, raised_beta - node.ss->static_eval);
    MovePicker picker(node.th);
    while (const Move m = picker.next_probcut_move()) {
        tt_prefetch(key_after(node.pos, m));
        if (!is_legal(node.pos, m)) continue;

        node.play(m, gives_check(node.pos, m));
        const Value value =
            -search_NonPV(node.th, -raised_beta, node.depth - ProbcutReduction, !node.cut_node);
        undo_move(node.pos, m);
        if (value >= raised_beta) return value;
    }
    return Unsettled;
}

template <NodeKind Kind>
FORCE_INLINE Outcome try_early_pruning(const Node& node, Value eval) {
    if constexpr (Kind == NON_PV_NODE)
        if (const Outcome value = try_razoring(node, eval)) return value;
    if (Kind != ROOT_NODE && is_far_above_beta(node, eval)) return eval;
    if constexpr (Kind == NON_PV_NODE) {
        if (const Outcome value = try_null_move(node, eval)) return value;
        if (const Outcome value = try_probcut(node)) return value;
    }
    return Unsettled;
}

} // namespace tessary
