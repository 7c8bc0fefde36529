/*
 * Deals out a node's moves one per call, generating a batch only when the one before it has run
 * out. The stage, the cursor and the list bounds live in the current ply's PlyState, so
 * next_move() can build a throwaway Stages each time and resume where the last call stopped. A
 * picker_init function or picker_restart() must have set the stage first. Sequences that open with
 * the table's move leave it out of later batches, and NO_MOVE marks the end.
 */
#include "search/move_picker.h"

namespace tessary {
namespace {

// Below this depth the quiet moves with a poor history are not worth sorting.
constexpr Depth FullSortDepth = 3;

// The stages, each of which returns a move or runs on into the next.
class Stages {
public:
    explicit Stages(SearchThread& thread) : th(thread), pos(thread.position), ss(*pos.state) {}

    Move next() {
        switch (ss.picker_stage) {
        case PICK_CAPTURES_INIT: init_captures(); [[fallthrough]];
        case PICK_GOOD_CAPTURES: return good_capture();
        case PICK_KILLERS: return second_killer();
        case PICK_COUNTER_MOVE: return counter_move();
        case PICK_QUIETS_INIT: init_quiets(); [[fallthrough]];
        case PICK_QUIETS: return quiet();
        case PICK_BAD_CAPTURES: return bad_capture();

        case PICK_EVASIONS_INIT: init_evasions(); return best_of_the_rest();

        case PICK_QS_CHECKS_CAPTURES_INIT: init_captures(); [[fallthrough]];
        case PICK_QS_CHECKS_CAPTURES: return capture_before_checks();
        case PICK_QS_QUIET_CHECKS: return quiet_check();

        case PICK_QS_CAPTURES_INIT: init_captures(); [[fallthrough]];
        case PICK_QS_CAPTURES: return best_of_the_rest();

        case PICK_RECAPTURES_INIT: init_captures(); [[fallthrough]];
        case PICK_RECAPTURES: return recapture();

        case PICK_PROBCUT_INIT: init_captures(); [[fallthrough]];
        case PICK_PROBCUT: return probcut_capture();

        // The five stages whose names end in TT_MOVE.
        default: return tt_move();
        }
    }

private:
    void advance() { ss.picker_stage = stage_after(ss.picker_stage); }

    MoveSpan generate(ScoredMove* start, ScoredMove* (*generator)(const Position&, ScoredMove*)) {
        ss.picker_cur = start;
        ss.moves_end = generator(pos, start);
        return {start, ss.moves_end};
    }

    // The best of the remaining moves that is wanted; better ones are dropped.
    Move best_move_that(auto is_wanted) {
        // pick_best() advances picker_cur by reference, so a rejected move is gone for good and
        // the loop ends.
        while (ss.picker_cur != ss.moves_end)
            if (const Move m = pick_best(ss.picker_cur, ss.moves_end); is_wanted(m)) return m;
        return NO_MOVE;
    }

    // The same in list order.
    Move first_move_that(auto is_wanted) {
        while (ss.picker_cur != ss.moves_end)
            if (const Move m = (ss.picker_cur++)->move; is_wanted(m)) return m;
        return NO_MOVE;
    }

    bool is_new(Move m) const { return m != ss.picker_tt_move; }
    bool is_killer(Move m) const { return m == ss.killers[0] || m == ss.killers[1]; }
    bool is_new_quiet(Move m) const {
        // A killer or countermove may be NO_MOVE, or may not fit this position, so it is checked
        // before it is handed out.
        return is_new(m) && is_playable(pos, m) && !pos.is_capture(m);
    }

    Move tt_move() {
        advance();
        ss.moves_end = pos.list_start();
        return ss.picker_tt_move;
    }

    void init_captures() {
        advance();
        ss.bad_captures_end = pos.list_start();
        score_captures(pos, generate(pos.list_start(), generate_captures));
    }

    // Losing captures are parked at the front of the list, which has been dealt with by then.
    Move good_capture() {
        // Each capture taken frees one slot and parks at most one move, so bad_captures_end cannot
        // overtake picker_cur. After three captures of which two lose, slots 0 and 1 hold the
        // losers and slot 2 is free.
        while (const Move m = best_of_the_rest()) {
            if (see_test(pos, m, 0)) return m;
            (ss.bad_captures_end++)->move = m;
        }
        // Moves on before returning, so that a first killer is followed by the second on the next
        // call. At PICK_KILLERS the first has already been dealt with.
        advance();
        return is_new_quiet(ss.killers[0]) ? ss.killers[0] : second_killer();
    }

    Move second_killer() {
        advance();
        return is_new_quiet(ss.killers[1]) ? ss.killers[1] : counter_move();
    }

    Move counter_move() {
        advance();
        const Move m = ss.picker_countermove;
        if (!is_killer(m) && is_new_quiet(m)) return m;
        init_quiets();
        return quiet();
    }

    void init_quiets() {
        advance();
        // Starts behind the parked captures, which bad_capture() still has to read.
        const MoveSpan quiets = generate(ss.bad_captures_end, generate_quiets);
        score_quiets(th, quiets);
        // At depth 2, say, only the quiets with positive values are sorted; the others stay behind
        // them, unsorted, and are still tried.
        sort_moves(ss.picker_depth >= FullSortDepth ? quiets : partition_positive(quiets));
    }

    Move quiet() {
        const auto is_untried = [this](Move m) {
            return is_new(m) && !is_killer(m) && m != ss.picker_countermove;
        };
        if (const Move m = first_move_that(is_untried)) return m;
        advance();
        // Rewinds to the parked captures. They need no is_new() test, having passed it in
        // best_of_the_rest().
        ss.picker_cur = pos.list_start();
        return bad_capture();
    }

    Move bad_capture() {
        return ss.picker_cur != ss.bad_captures_end ? (ss.picker_cur++)->move : NO_MOVE;
    }

    void init_evasions() {
        // From here evasions need the same handling as plain captures: best first, without the
        // table's move.
        ss.picker_stage = PICK_QS_CAPTURES;
        score_evasions(th, generate(pos.list_start(), generate_evasions));
    }

    Move best_of_the_rest() {
        return best_move_that([this](Move m) { return is_new(m); });
    }

    Move capture_before_checks() {
        if (const Move m = best_of_the_rest()) return m;
        advance();
        generate(pos.list_start(), generate_quiet_checks);
        return quiet_check();
    }

    Move quiet_check() {
        return first_move_that([this](Move m) { return is_new(m); });
    }

    Move recapture() {
        // This sequence has no table move, and picker_init_qs() leaves picker_tt_move unset for
        // it, so is_new() must not be asked here.
        return best_move_that([this](Move m) { return to_square(m) == ss.recapture_square; });
    }

    Move probcut_capture() {
        return best_move_that(
            [this](Move m) { return is_new(m) && see_test(pos, m, ss.picker_threshold); });
    }

    const SearchThread& th;
    const Position& pos;
    PlyState& ss;
};

} // namespace

Move next_move(SearchThread& th) { return Stages(th).next(); }

} // namespace tessary
