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

// The next move, or NO_MOVE when there are no more.
Move next_move(SearchThread& th);

} // namespace tessary
