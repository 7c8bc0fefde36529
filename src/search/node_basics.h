// What the nodes of the main search and of the quiescence search have in common.
#pragma once

#include "board/draw.h"
#include "board/make_move.h"
#include "search/thread.h"
#include "search/tt.h"

namespace tessary {

// A principal variation, ended by NO_MOVE.
using PvBuffer = std::array<Move, MaxPly + 1>;

// Makes the node's line the move followed by its child's line, if the child has one.
inline void update_pv(PlyState* ss, Move m) {
    Move* line = ss->pv;
    *line++ = m;
    for (const Move* rest = ss[1].pv; rest && *rest != NO_MOVE;) *line++ = *rest++;
    *line = NO_MOVE;
}

inline Value evaluate(SearchThread& th) {
    return evaluate(th.position, th.material_table, th.pawn_table);
}

// The value of a node that is drawn, or too deep to be searched.
inline Value terminal_value(SearchThread& th) {
    const Position& pos = th.position;
    return pos.state->ply >= MaxPly && !pos.checkers() ? evaluate(th) : DrawValue[pos.side_to_move];
}

// What the table holds for a node. Only the move and the value are copied: the searches below the
// node may replace the entry, and each step reads the other fields as they are by then.
struct TTLookup : TTProbe {
    Move move;
    Value value;

    // Whether the entry settles a zero-window search of that depth.
    FORCE_INLINE bool cuts_off(Depth depth, Value beta) const {
        return value != NoValue && entry->depth >= depth && entry->bounds_from(value >= beta);
    }

    // The better informed of the static evaluation and the stored value.
    FORCE_INLINE Value refine(Value eval) const {
        return value != NoValue && entry->bounds_from(value > eval) ? value : eval;
    }
};

FORCE_INLINE TTLookup look_up(Key key, int ply) {
    const TTProbe probe = tt_probe(key);
    if (!probe.found) return {probe, NO_MOVE, NoValue};
    return {probe, probe.entry->best_move(), value_from_tt(probe.entry->value, ply)};
}

// Avoids evaluating where it can: a null move changes nothing but whose tempo it is.
FORCE_INLINE Value static_evaluation(SearchThread& th, const TTLookup& tt) {
    const PlyState& parent = th.position.state[-1];
    if (tt.found) {
        if (const Value stored = tt.entry->eval; stored != NoValue) return stored;
    } else if (parent.current_move == NULL_MOVE) {
        return 2 * TempoBonus - parent.static_eval;
    }
    return evaluate(th);
}

// The pawns of the side to move that stand on the fifth rank or beyond.
inline Bitboard advanced_pawns(const Position& pos) {
    const Color us = pos.side_to_move;
    return pos.pieces(us, PAWN) & InFrontBB[us][relative_rank(us, RANK_4)];
}

// Makes the move, and fetches the cache entries that the child's evaluation will want.
FORCE_INLINE void enter_child(SearchThread& th, Move m, bool is_check) {
    Position& pos = th.position;
    pos.state->current_move = m;
    do_move(pos, m, is_check);
    prefetch(&th.pawn_table.slot(pos.state->pawn_key));
    prefetch(&th.material_table.slot(pos.state->material_key));
}

} // namespace tessary
