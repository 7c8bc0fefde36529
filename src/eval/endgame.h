// Endings that need knowledge of their own. Each function relies on the material in its name, in
// which the strong side comes first.
#pragma once

#include "board/position.h"

namespace tessary {

// The end-game half of the evaluation is multiplied by factor / 64.
using ScaleFactor = int;

inline constexpr ScaleFactor ScaleDraw = 0;
inline constexpr ScaleFactor ScaleOnePawn = 48;
inline constexpr ScaleFactor ScaleNormal = 64;
inline constexpr ScaleFactor ScaleMax = 128;
inline constexpr ScaleFactor ScaleNone = 255; // A scaling function takes no decision.

// These replace the whole evaluation, and give a value for the side to move.
Value EvaluateKPK(const Position& pos, Color strong);
Value EvaluateKNNK(const Position& pos, Color strong);
Value EvaluateKBNK(const Position& pos, Color strong);
Value EvaluateKRKP(const Position& pos, Color strong);
Value EvaluateKRKB(const Position& pos, Color strong);
Value EvaluateKRKN(const Position& pos, Color strong);
Value EvaluateKQKP(const Position& pos, Color strong);
Value EvaluateKQKR(const Position& pos, Color strong);
Value EvaluateKXK(const Position& pos, Color strong);

// These tell how much of the strong side's advantage is real.
ScaleFactor ScaleKNPK(const Position& pos, Color strong);
ScaleFactor ScaleKNPKB(const Position& pos, Color strong);
ScaleFactor ScaleKRPKR(const Position& pos, Color strong);
ScaleFactor ScaleKRPKB(const Position& pos, Color strong);
ScaleFactor ScaleKBPKB(const Position& pos, Color strong);
ScaleFactor ScaleKBPKN(const Position& pos, Color strong);
ScaleFactor ScaleKBPPKB(const Position& pos, Color strong);
ScaleFactor ScaleKRPPKRP(const Position& pos, Color strong);
ScaleFactor ScaleKBPsK(const Position& pos, Color strong);
ScaleFactor ScaleKQKRPs(const Position& pos, Color strong);
ScaleFactor ScaleKPsK(const Position& pos, Color strong);
ScaleFactor ScaleKPKP(const Position& pos, Color strong);

// The square of a piece with the board turned so that the strong side plays up the board, and its
// only pawn stands on the files a to d.
inline Square normalized_square(const Position& pos, Color strong, Color c, PieceType pt) {
    const Square s = relative_square(strong, pos.square(c, pt));
    return file_of(pos.square(strong, PAWN)) >= FILE_E ? flip_file(s) : s;
}

// Whether the strong side's only pawn wins when nothing else but the kings is counted.
bool lone_pawn_wins(const Position& pos, Color strong);

} // namespace tessary
