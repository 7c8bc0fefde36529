// Hands a node its pseudo-legal moves, the likeliest refutations first, and generates them only
// when the earlier stages have run dry. Its state is the PickerState of the current ply.
#pragma once

#include "board/legality.h"
#include "board/movegen.h"
#include "board/see.h"
#include "search/move_order.h"

namespace tessary {

// In the quiescence search quiet checks are tried from the first depth up; from the last down there
// are only recaptures.
inline constexpr Depth QsChecksDepth = 0, QsNoChecksDepth = -1, QsRecapturesDepth = -5;

// Each block is one sequence. Without a move from the table it starts at its second stage.
enum PickerStage : std::uint8_t {
    PICK_TT_MOVE,
    PICK_CAPTURES_INIT,
    PICK_GOOD_CAPTURES,
    PICK_KILLERS,
    PICK_COUNTER_MOVE,
    PICK_QUIETS_INIT,
    PICK_QUIETS,
    PICK_BAD_CAPTURES,

    PICK_EVASION_TT_MOVE,
    PICK_EVASIONS_INIT, // Goes on as PICK_QS_CAPTURES.

    PICK_QS_CHECKS_TT_MOVE,
    PICK_QS_CHECKS_CAPTURES_INIT,
    PICK_QS_CHECKS_CAPTURES,
    PICK_QS_QUIET_CHECKS,

    PICK_QS_TT_MOVE,
    PICK_QS_CAPTURES_INIT,
    PICK_QS_CAPTURES,

    PICK_RECAPTURES_INIT,
    PICK_RECAPTURES,

    PICK_PROBCUT_TT_MOVE,
    PICK_PROBCUT_INIT,
    PICK_PROBCUT
};

constexpr PickerStage stage_after(PickerStage stage) { return PickerStage(stage + 1); }

inline void start_sequence(PickerState& picker, PickerStage first, Move tt_move, bool usable) {
    picker.picker_tt_move = usable ? tt_move : NO_MOVE;
    picker.picker_stage = usable ? first : stage_after(first);
}

inline bool is_playable(const Position& pos, Move m) {
    return m != NO_MOVE && is_pseudo_legal(pos, m);
}

inline void picker_init(SearchThread& th, Move tt_move, Depth depth) {
    const Position& pos = th.position;
    PlyState* const ss = pos.state;
    const Square previous = to_square(ss[-1].current_move);
    ss->picker_depth = depth;
    ss->picker_countermove = th.counter_moves[pos.piece_on(previous)][previous];
    start_sequence(*ss, pos.checkers() ? PICK_EVASION_TT_MOVE : PICK_TT_MOVE, tt_move,
                   is_playable(pos, tt_move));
}

// Goes on behind the table's move, after a search of the same ply has used the picker.
inline void picker_restart(Position& pos, Move tt_move, Depth depth, Move countermove) {
    PickerState& picker = *pos.state;
    picker.picker_depth = depth;
    picker.picker_tt_move = tt_move;
    picker.picker_countermove = countermove;
    picker.picker_stage = pos.checkers() ? PICK_EVASIONS_INIT : PICK_CAPTURES_INIT;
}

inline void picker_init_qs(Position& pos, Move tt_move, Depth depth) {
    PlyState* const ss = pos.state;
    if (!pos.checkers() && depth <= QsRecapturesDepth) {
        ss->picker_stage = PICK_RECAPTURES_INIT;
        ss->recapture_square = to_square(ss[-1].current_move);
        return;
    }
    const PickerStage first = pos.checkers()           ? PICK_EVASION_TT_MOVE
                              : depth >= QsChecksDepth ? PICK_QS_CHECKS_TT_MOVE
                                                       : PICK_QS_TT_MOVE;
    start_sequence(*ss, first, tt_move, is_playable(pos, tt_move));
}

// Only captures that win at least the threshold.
inline void picker_init_probcut(Position& pos, Move tt_move, Value threshold) {
    pos.state->picker_threshold = threshold;
    start_sequence(*pos.state, PICK_PROBCUT_TT_MOVE, tt_move,
                   is_playable(pos, tt_move) && pos.is_capture(tt_move)
                       && see_test(pos, tt_move, threshold));
}

// The stages, each of which returns a move or runs on into the next. NO_MOVE is the end.
class MovePicker {
public:
    explicit MovePicker(SearchThread& thread) : th(thread), pos(thread.position), ss(*pos.state) {}

    // After picker_init().
    FORCE_INLINE Move next_move() {
        if (is_at(PICK_QUIETS)) return quiet();
        switch (ss.picker_stage) {
        case PICK_TT_MOVE: return tt_move();
        case PICK_CAPTURES_INIT: init_captures(); [[fallthrough]];
        case PICK_GOOD_CAPTURES:
            if (const Move m = good_capture()) return m;
            if (advance(); is_new_quiet(ss.killers[0])) return ss.killers[0];
            [[fallthrough]];
        case PICK_KILLERS:
            if (advance(); is_new_quiet(ss.killers[1])) return ss.killers[1];
            [[fallthrough]];
        case PICK_COUNTER_MOVE:
            if (advance(); !is_killer(ss.picker_countermove) && is_new_quiet(ss.picker_countermove))
                return ss.picker_countermove;
            [[fallthrough]];
        case PICK_QUIETS_INIT: init_quiets(); return quiet();
        case PICK_BAD_CAPTURES: return bad_capture();
        default: return next_evasion();
        }
    }

    // After picker_init_qs(), in check.
    FORCE_INLINE Move next_evasion() {
        if (is_at(PICK_EVASION_TT_MOVE)) return tt_move();
        if (is_at(PICK_EVASIONS_INIT)) init_evasions();
        return best_of_the_rest();
    }

    // After picker_init_qs(), not in check.
    FORCE_INLINE Move next_qs_move() {
        if (is_at(PICK_QS_CHECKS_TT_MOVE, PICK_QS_TT_MOVE)) return tt_move();
        if (is_at(PICK_QS_CHECKS_CAPTURES_INIT, PICK_QS_CAPTURES_INIT, PICK_RECAPTURES_INIT))
            init_captures();
        if (is_at(PICK_RECAPTURES)) return recapture();

        if (!is_at(PICK_QS_QUIET_CHECKS)) {
            if (const Move m = best_of_the_rest(); m || is_at(PICK_QS_CAPTURES)) return m;
            advance();
            generate(pos.list_start(), generate_quiet_checks);
        }
        return first_move_that([this](Move m) { return is_new(m); });
    }

    // After picker_init_probcut().
    FORCE_INLINE Move next_probcut_move() {
        if (is_at(PICK_PROBCUT_TT_MOVE)) return tt_move();
        if (is_at(PICK_PROBCUT_INIT)) init_captures();
        return best_move_that(
            [this](Move m) { return is_new(m) && see_test(pos, m, ss.picker_threshold); });
    }

    FORCE_INLINE bool is_at(auto... stages) const { return ((ss.picker_stage == stages) || ...); }

    // At PICK_QUIETS: passes over the moves before the next one that ends on a square given for its
    // type of piece, and tells how many of them next_move() would have returned.
    FORCE_INLINE int skip_quiets_to(const std::array<Bitboard, 7>& squares) {
        int skipped = 0;
        ScoredMove* cursor = ss.picker_cur;
        for (; cursor != ss.moves_end; ++cursor) {
            const Move m = cursor->move;
            if (contains(squares[type_of(pos.moved_piece(m))], to_square(m))) break;
            skipped += is_untried(m);
        }
        ss.picker_cur = cursor;
        return skipped;
    }

private:
    // Below this depth the quiet moves with a poor history are not worth sorting.
    static constexpr Depth FullSortDepth = 3;

    FORCE_INLINE void advance() { ss.picker_stage = stage_after(ss.picker_stage); }

    FORCE_INLINE MoveSpan generate(ScoredMove* start, auto generator) {
        ss.picker_cur = start;
        ss.moves_end = generator(pos, start);
        return {start, ss.moves_end};
    }

    // The best of the remaining moves that is wanted; better ones are dropped.
    FORCE_INLINE Move best_move_that(auto is_wanted) {
        while (ss.picker_cur != ss.moves_end)
            if (const Move m = pick_best(ss.picker_cur, ss.moves_end); is_wanted(m)) return m;
        return NO_MOVE;
    }

    // The same in list order.
    FORCE_INLINE Move first_move_that(auto is_wanted) {
        while (ss.picker_cur != ss.moves_end)
            if (const Move m = (ss.picker_cur++)->move; is_wanted(m)) return m;
        return NO_MOVE;
    }

    FORCE_INLINE bool is_new(Move m) const { return m != ss.picker_tt_move; }
    FORCE_INLINE bool is_killer(Move m) const { return m == ss.killers[0] || m == ss.killers[1]; }
    FORCE_INLINE bool is_untried(Move m) const {
        return is_new(m) && !is_killer(m) && m != ss.picker_countermove;
    }
    FORCE_INLINE bool is_new_quiet(Move m) const {
        return is_new(m) && !pos.is_capture(m) && is_playable(pos, m);
    }

    FORCE_INLINE Move tt_move() {
        advance();
        ss.moves_end = pos.list_start();
        return ss.picker_tt_move;
    }

    FORCE_INLINE void init_captures() {
        advance();
        ss.bad_captures_end = pos.list_start();
        score_captures(pos, generate(pos.list_start(), generate_captures));
    }

    FORCE_INLINE void init_quiets() {
        advance();
        const MoveSpan quiets = generate(ss.bad_captures_end, generate_quiets);
        score_quiets(th, quiets);
        sort_moves(ss.picker_depth >= FullSortDepth ? quiets : partition_positive(quiets));
    }

    FORCE_INLINE void init_evasions() {
        ss.picker_stage = PICK_QS_CAPTURES;
        score_evasions(th, generate(pos.list_start(), generate_evasions));
    }

    FORCE_INLINE Move best_of_the_rest() {
        return best_move_that([this](Move m) { return is_new(m); });
    }

    // Losing captures are parked at the front of the list, which has been dealt with by then.
    FORCE_INLINE Move good_capture() {
        while (const Move m = best_of_the_rest()) {
            if (see_test(pos, m, 0)) return m;
            (ss.bad_captures_end++)->move = m;
        }
        return NO_MOVE;
    }

    FORCE_INLINE Move quiet() {
        if (const Move m = first_move_that([this](Move q) { return is_untried(q); })) return m;
        advance();
        ss.picker_cur = pos.list_start();
        return bad_capture();
    }

    FORCE_INLINE Move bad_capture() {
        return ss.picker_cur != ss.bad_captures_end ? (ss.picker_cur++)->move : NO_MOVE;
    }

    FORCE_INLINE Move recapture() {
        return best_move_that([this](Move m) { return to_square(m) == ss.recapture_square; });
    }

    const SearchThread& th;
    const Position& pos;
    PlyState& ss;
};

} // namespace tessary
