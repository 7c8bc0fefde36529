// What a piece is worth, and what it is worth on a given square.
#pragma once

#include "board/score.h"

namespace tessary {

inline constexpr Value PawnValueMg = 188, PawnValueEg = 248;
inline constexpr Value KnightValueMg = 753, KnightValueEg = 832;
inline constexpr Value BishopValueMg = 814, BishopValueEg = 890;
inline constexpr Value RookValueMg = 1285, RookValueEg = 1371;
inline constexpr Value QueenValueMg = 2513, QueenValueEg = 2648;

// By phase and piece (or type). A king counts for nothing.
inline constexpr auto PieceValue = table_of<2, Phase>([](Phase phase) {
    return table_of<16, Piece>([phase](Piece pc) {
        constexpr Value ByType[2][8] = {
            {0, PawnValueMg, KnightValueMg, BishopValueMg, RookValueMg, QueenValueMg},
            {0, PawnValueEg, KnightValueEg, BishopValueEg, RookValueEg, QueenValueEg}};
        return ByType[phase][type_of(pc)];
    });
});

inline constexpr auto NonPawnPieceValue =
    table_of<16, Piece>([](Piece pc) { return type_of(pc) == PAWN ? 0 : PieceValue[MG][pc]; });

// By piece and square: the piece's value and its bonus there, from white's point of view.
extern const Table<PackedScore, 16, 64> psqt;

} // namespace tessary
