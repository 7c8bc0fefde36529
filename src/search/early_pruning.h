// Ways to settle a node without searching all its moves. Each gives the node's value, or nothing
// when the search has to go on. None applies in check.
#pragma once

#include <optional>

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
FORCE_INLINE std::optional<Value> try_razoring(const Node& node, Value eval) {
    if (node.depth >= Depth(razor_margin.size())) return std::nullopt;
    const Value lowered_alpha = node.alpha - razor_margin[node.depth];
    if (eval > lowered_alpha) return std::nullopt;

    if (node.depth == 1) return qsearch_NonPV_false(node.th, node.alpha, 0);
    const Value value = qsearch_NonPV_false(node.th, lowered_alpha, 0);
    return value <= lowered_alpha ? std::optional(value) : std::nullopt;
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

    tt_prefetch(key_after_null_move(node.pos));
    do_null_move(node.pos);
    const Value value = -Node::without_early_pruning(
        ss + 1, [&] { return search_zero_window(node.th, -node.beta, depth, !node.cut_node); });
    undo_null_move(node.pos);
    return value;
}

// If passing is good enough, moving will be. With pawns alone zugzwang is too likely for that.
FORCE_INLINE std::optional<Value> try_null_move(const Node& node, Value eval) {
    const Value beta = node.beta;
    const Depth depth = node.depth;
    if (eval < beta || !node.has_pieces()) return std::nullopt;
    if (depth < UnconditionalNullDepth && node.ss->static_eval < beta - 35 * (depth - 6))
        return std::nullopt;

    const Depth reduction = (823 + 67 * depth) / 256 + std::min((eval - beta) / PawnValueMg, 3);
    Value value = search_null_move(node, depth - reduction);
    if (value < beta) return std::nullopt;

    if (value >= MateInMaxPlyValue) value = beta; // A mate after a pass proves nothing.
    if (depth < NullVerificationDepth && std::abs(beta) < KnownWinValue) return value;

    const Value verified = Node::without_early_pruning(
        node.ss, [&] { return search_zero_window(node.th, beta - 1, depth - reduction, false); });
    return verified >= beta ? std::optional(value) : std::nullopt;
}

// A good capture that is well above beta in a shallow search will be above beta in a full one.
FORCE_INLINE std::optional<Value> try_probcut(const Node& node) {
    if (node.depth < MinProbcutDepth || std::abs(node.beta) >= MateInMaxPlyValue)
        return std::nullopt;

    const Value raised_beta = node.beta + ProbcutMargin;
    picker_init_probcut(node.pos, node.tt.move, raised_beta - node.ss->static_eval);
    while (const Move m = next_move(node.th)) {
        tt_prefetch(key_after(node.pos, m));
        if (!is_legal(node.pos, m)) continue;

        node.play(m, gives_check(node.pos, m));
        const Value value =
            -search_NonPV(node.th, -raised_beta, node.depth - ProbcutReduction, !node.cut_node);
        undo_move(node.pos, m);
        if (value >= raised_beta) return value;
    }
    return std::nullopt;
}

template <NodeKind Kind>
FORCE_INLINE std::optional<Value> try_early_pruning(const Node& node, Value eval) {
    if constexpr (Kind == NON_PV_NODE)
        if (const auto value = try_razoring(node, eval)) return value;
    if (Kind != ROOT_NODE && is_far_above_beta(node, eval)) return eval;
    if constexpr (Kind == NON_PV_NODE) {
        if (const auto value = try_null_move(node, eval)) return value;
        if (const auto value = try_probcut(node)) return value;
    }
    return std::nullopt;
}

} // namespace tessary
