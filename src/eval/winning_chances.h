// Two corrections to the end-game value, for how hard the advantage will be to convert.
#pragma once

#include <cstdlib>

#include "board/psqt.h"
#include "eval/material.h"
#include "eval/pawns.h"

namespace tessary {

// With bishops of opposite colours: alone with at most one pawn, alone with more, among pieces.
inline constexpr ScaleFactor ScaleBishopsOnePawn = 9, ScaleBishopsOnly = 31, ScaleBishops = 46;

// With the weak king in the way of one of few pawns.
inline constexpr ScaleFactor ScaleKingInFront = 37, ScaleKingInFrontPerPawn = 7;

// Makes more of an advantage in a complex position and less in a simple one. The sign stays.
inline Value initiative(const Position& pos, const PawnHashEntry& pawns, Value eg) {
    const Square white_king = pos.square(WHITE, KING), black_king = pos.square(BLACK, KING);
    const int outflanking =
        file_distance(white_king, black_king) - rank_distance(white_king, black_king);
    const Value bonus = 4 * pawns.complexity + 8 * (outflanking - 17);
    if (eg == 0) return 0;
    return eg > 0 ? std::max(eg + bonus, 0) : std::min(eg - bonus, 0);
}

inline bool has_opposite_bishops(const Position& pos) {
    return pos.count(WHITE, BISHOP) == 1 && pos.count(BLACK, BISHOP) == 1
           && (pos.pieces(BISHOP) & DarkSquares) && (pos.pieces(BISHOP) & ~DarkSquares);
}

inline ScaleFactor pick_scale_factor(const Position& pos, const MaterialHashEntry& material,
                                     Value eg) {
    const Color strong = eg > 0 ? WHITE : BLACK;
    const unsigned function = material.scale_func[strong];
    ScaleFactor factor = function ? endgame_funcs[function](pos, strong) : ScaleNone;
    if (factor == ScaleNone) factor = material.scale_factor[strong];
    if (factor != ScaleNormal && factor != ScaleOnePawn) return factor;

    if (has_opposite_bishops(pos)) {
        if (pos.non_pawn_material() != 2 * BishopValueMg) return ScaleBishops;
        return more_than_one(pos.pieces(PAWN)) ? ScaleBishopsOnly : ScaleBishopsOnePawn;
    }

    const int pawn_count = pos.count(strong, PAWN);
    if (pawn_count <= 2 && std::abs(eg) <= BishopValueEg
        && (PassedPawnMask[~strong][pos.square(~strong, KING)] & pos.pieces(strong, PAWN)))
        return ScaleKingInFront + ScaleKingInFrontPerPawn * pawn_count;
    return factor;
}

} // namespace tessary
