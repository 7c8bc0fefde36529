// The quiescence search plays out captures, checks and evasions, so that no position is judged
// while something hangs.
#include "board/psqt.h"
#include "search/move_picker.h"
#include "search/node_basics.h"
#include "search/search.h"

namespace tessary {
namespace {

// What a capture may gain beyond the value of its victim.
constexpr Value QsFutilityMargin = 128;

// Searches one node, with one object per call, since alpha and best_value change as it runs.
// InCheck must match the position: it decides whether standing pat is allowed and which moves the
// picker gives. Without PvNode the window is one point wide.
template <bool PvNode, bool InCheck>
class QuiescenceNode {
public:
    QuiescenceNode(SearchThread& thread, Value a, Value b, Depth d)
        : th(thread), pos(thread.position), ss(pos.state), alpha(a), beta(b), depth(d) {}

    FORCE_INLINE Value search() {
        assert(InCheck == (pos.checkers() != 0) && depth <= 0);
        // The parent reads this line through ss[1].pv, so it must be ended before any return.
        if constexpr (PvNode) ss->pv[0] = NO_MOVE;
        if (is_draw(pos) || ss->ply >= MaxPly) return terminal_value(th);

        tt = look_up(ss->position_key, ss->ply);
        // A PV node searches on, as a stored value would come without a line.
        if (!PvNode && tt.cuts_off(tt_depth(), beta)) return tt.value;

        if constexpr (InCheck) {
            ss->static_eval = NoValue;
        } else {
            // The side to move need not capture.
            ss->static_eval = static_evaluation(th, tt);
            best_value = tt.refine(ss->static_eval);
            // Standing pat is enough. An entry already found is left alone; otherwise the
            // evaluation is saved for next time.
            if (best_value >= beta)
                return tt.found ? best_value : store(LOWER_BOUND, NoDepth, NO_MOVE);
        }
        return search_moves();
    }

private:
    // The table tells apart only nodes that try quiet checks from those that do not.
    FORCE_INLINE Depth tt_depth() const {
        // Not in check, depths -1, -3 and -7 all become -1. In check the depth makes no difference
        // to the moves tried, so it is 0.
        return InCheck || depth >= QsChecksDepth ? QsChecksDepth : QsNoChecksDepth;
    }

    FORCE_INLINE Value store(Bound bound, Depth stored_depth, Move m) {
        tt.entry->save(ss->position_key, value_to_tt(best_value, ss->ply), bound, stored_depth, m,
                       ss->static_eval);
        return best_value;
    }

    FORCE_INLINE Value search_moves() {
        const Value original_alpha = alpha, futility_base = best_value + QsFutilityMargin;
        Move best_move = NO_MOVE;
        [[maybe_unused]] PvBuffer child_pv;
        if constexpr (PvNode) {
            ss[1].pv = child_pv.data();
            // Other nodes need no such step: best_value is below beta, which is alpha + 1, so it
            // cannot exceed alpha.
            alpha = std::max(alpha, best_value);
        }

        picker_init_qs(pos, tt.move, depth);
        MovePicker picker(th);
        while (const Move m = InCheck ? picker.next_evasion() : picker.next_qs_move()) {
            const bool is_check = gives_check(pos, m);
            const bool must_gain = !InCheck && !is_check && futility_applies(m, futility_base);
            // A move that survives is_futile() at a must_gain node has already passed a stricter
            // exchange test than the one in loses_material().
            if (must_gain ? is_futile(m, futility_base) : loses_material(m)) continue;
            tt_prefetch(key_after(pos, m));
            if (!is_legal(pos, m)) continue;

            const Value value = search_child(m, is_check);
            best_value = std::max(best_value, value);
            if (value <= alpha) continue;
            if constexpr (PvNode) update_pv(ss, m);
            // With alpha 30 and beta 31, any value above alpha already reaches beta, so only PV
            // nodes go on to raise alpha.
            if (!PvNode || value >= beta) return store(LOWER_BOUND, tt_depth(), m);
            alpha = value;
            best_move = m;
        }

        // loses_material() drops nothing until best_value has left the mate range, so an untouched
        // best_value means that no evasion was legal.
        if (InCheck && best_value == -InfiniteValue) return mated_in(ss->ply);
        // Compared with the alpha from before standing pat raised it, so a standing-pat value
        // inside the window is exact too, even with no best move.
        const bool exact = PvNode && best_value > original_alpha;
        return store(exact ? EXACT_BOUND : UPPER_BOUND, tt_depth(), best_move);
    }

    FORCE_INLINE bool futility_applies(Move m, Value futility_base) const {
        return futility_base <= alpha && futility_base > -KnownWinValue
               && !contains(advanced_pawns(pos), from_square(m));
    }

    // A move that cannot reach alpha is not searched, but what it might reach still counts.
    FORCE_INLINE bool is_futile(Move m, Value futility_base) {
        // With a futility_base of 178 and a victim worth 500, the most to hope for is 678. If
        // alpha is 900 the move is dropped and best_value becomes at least 678. If alpha is 600
        // the exchange must win something, or the move counts for only 178. Either way best_value
        // is not lifted above alpha.
        Value optimistic = futility_base + PieceValue[EG][pos.piece_on(to_square(m))];
        if (optimistic > alpha) {
            if (see_test(pos, m, 1)) return false;
            optimistic = futility_base;
        }
        best_value = std::max(best_value, optimistic);
        return true;
    }

    // In check only quiet moves are given up, and only once some evasion escapes mate.
    FORCE_INLINE bool loses_material(Move m) const {
        if (InCheck && (best_value <= -MateInMaxPlyValue || pos.is_capture(m))) return false;
        return kind_of(m) != MOVE_PROMOTION && !see_test(pos, m, 0);
    }

    FORCE_INLINE Value search_child(Move m, bool is_check) {
        enter_child(th, m, is_check);
        Value value;
        // Whether the move gives check picks the child's InCheck. The window is negated and
        // swapped: 30 to 31 here is -31 to -30 for the child, whose beta follows from its alpha in
        // the NonPV functions.
        if constexpr (PvNode)
            value = is_check ? qsearch_PV_true(th, -beta, -alpha, depth - 1)
                             : qsearch_PV_false(th, -beta, -alpha, depth - 1);
        else
            value = is_check ? qsearch_NonPV_true(th, -beta, depth - 1)
                             : qsearch_NonPV_false(th, -beta, depth - 1);
        undo_move(pos, m);
        return -value;
    }

    SearchThread& th;
    Position& pos;
    PlyState* const ss;
    Value alpha;
    const Value beta;
    const Depth depth;
    TTLookup tt = {};
    Value best_value = -InfiniteValue;
};

} // namespace

Value qsearch_PV_false(SearchThread& th, Value alpha, Value beta, Depth depth) {
    return QuiescenceNode<true, false>(th, alpha, beta, depth).search();
}

Value qsearch_PV_true(SearchThread& th, Value alpha, Value beta, Depth depth) {
    return QuiescenceNode<true, true>(th, alpha, beta, depth).search();
}

Value qsearch_NonPV_false(SearchThread& th, Value alpha, Depth depth) {
    return QuiescenceNode<false, false>(th, alpha, alpha + 1, depth).search();
}

Value qsearch_NonPV_true(SearchThread& th, Value alpha, Depth depth) {
    return QuiescenceNode<false, true>(th, alpha, alpha + 1, depth).search();
}

} // namespace tessary
