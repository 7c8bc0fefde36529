// Everything that is kept per ply. The entries of a board lie in one array, so a single pointer is
// undo record, search frame and move picker at once, and its neighbours are the other plies.
#pragma once

#include "board/score.h"
#include "platform/build.h"
#include "platform/relaxed.h"

namespace tessary {

// What making a move changes and taking it back does not have to recompute.
struct PositionState {
    Key pawn_key;
    Key material_key;
    PackedScore psq_score;
    std::array<std::uint16_t, 2> non_pawn_material;
    Byte<CastlingRights> castling_rights;
    Byte<int> repetition_window; // Plies since the last capture, pawn move or null move.
    Byte<int> halfmove_clock;
    Byte<Piece> captured_piece; // By the move that led here.
    Byte<Square> ep_square;     // NoEpSquare unless a pawn stands ready to capture.
    Key position_key;
    Bitboard checkers;
};

inline constexpr Square NoEpSquare = A1;

// How well each move, by piece and destination, has done as a sequel to one particular move.
using CmhSubtable = Table<Relaxed<std::int16_t>, 16, 64>;

struct SearchFrame {
    Move* pv;                  // Where to write the principal variation, ended by NO_MOVE.
    CmhSubtable* cmh_subtable; // Of current_move; null when no real move is being searched.
    int ply;                   // The root has 1.
    bool no_early_pruning;
    Move current_move;
    Move excluded_move;
    std::array<Move, 2> killers;
    Value static_eval;
    int history_score;
    int move_count;
};

// The move picker names the stages.
enum PickerStage : std::uint8_t;

struct PickerState {
    Move picker_countermove;
    Depth picker_depth;
    Move picker_tt_move;
    Value picker_threshold;
    PickerStage picker_stage;
    Byte<Square> recapture_square;
    ScoredMove* picker_cur;
    // All plies share one move buffer: this ply's list ends here, and the next ply's begins.
    ScoredMove* moves_end;
    ScoredMove* bad_captures_end;
};

struct CheckInfo {
    // By the king's colour: the pieces of either side that stand alone between it and a slider.
    std::array<Bitboard, 2> king_blockers;
    // By the king's colour: the sliders whose blocker belongs to that king.
    std::array<Bitboard, 2> king_pinners;
    // By type: from where a piece of the side to move would give check.
    std::array<Bitboard, 7> checking_squares;
    // The pieces of the side to move that would uncover a check by stepping off their line.
    Bitboard discovered_check_candidates;
    Square enemy_king_square;
};

struct alignas(CacheLineSize) PlyState : PositionState, SearchFrame, PickerState, CheckInfo {
    PositionState& position_state() { return *this; }
    SearchFrame& search_frame() { return *this; }
};

} // namespace tessary
