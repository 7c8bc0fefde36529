// One node of the main search: what its steps share.
#pragma once

#include "search/history.h"
#include "search/node_basics.h"
#include "search/search.h"

namespace tessary {

enum NodeKind { ROOT_NODE, PV_NODE, NON_PV_NODE };

// A node's value, if a step has settled it. Like std::optional, but it stays in a register.
class Outcome {
public:
    Outcome() = default;
    constexpr Outcome(Value settled) : value(settled) {}

    explicit operator bool() const { return value != NoValue; }
    Value operator*() const { return value; }

private:
    Value value = NoValue;
};

inline constexpr Outcome Unsettled;

// While this lives, a search of the given ply goes straight to its moves.
class NoEarlyPruning {
public:
    explicit NoEarlyPruning(PlyState* ply) : flag(ply->no_early_pruning) { flag = true; }
    NoEarlyPruning(const NoEarlyPruning&) = delete;
    ~NoEarlyPruning() { flag = false; }

private:
    bool& flag;
};

// Some steps search the node's own ply again, and so overwrite most of *ss. The node goes on with
// whatever they leave there.
struct Node {
    SearchThread& th;
    Value alpha, beta;
    const Depth depth;
    const bool cut_node;

    Position& pos = th.position;
    PlyState* const ss = pos.state;
    const bool in_check = pos.checkers();
    const Move excluded_move = ss->excluded_move;

    // A search without one of the moves must not be mistaken for the position's own.
    const Key key = ss->position_key ^ excluded_move;
    TTLookup tt = {};

    FORCE_INLINE bool has_pieces() const { return pos.non_pawn_material(pos.side_to_move) != 0; }

    // Makes the move, and tells the nodes below which move their statistics follow on.
    FORCE_INLINE void play(Move m, bool is_check) const {
        ss->cmh_subtable = &(*th.cmh_table)[pos.moved_piece(m)][to_square(m)];
        enter_child(th, m, is_check);
    }

    // Gives the opponent's last move a bonus or a penalty, unless it was a capture.
    FORCE_INLINE void judge_previous_move(int bonus) const {
        if (ss->captured_piece != NO_PIECE) return;
        const Square to = to_square(ss[-1].current_move);
        update_cm_stats(ss - 1, pos.piece_on(to), to, bonus);
    }

    FORCE_INLINE void credit_best_move(Move best, std::span<const Move> quiets_tried) const {
        if (!pos.is_capture_or_promotion(best))
            update_stats(th, best, quiets_tried, stat_bonus(depth));

        // The move that the opponent trusted most has been refuted.
        if (ss[-1].move_count == 1) judge_previous_move(-stat_bonus(depth + 1));
    }
};

} // namespace tessary
