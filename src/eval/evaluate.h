// The static evaluation.
#pragma once

#include "eval/material.h"
#include "eval/pawns.h"

namespace tessary {

inline constexpr Value TempoBonus = 20;

// The value for the side to move, which must not be in check. The tables are the calling thread's
// own caches; they start out zeroed and never need clearing.
Value evaluate(const Position& pos, MaterialHashTable& material_table, PawnHashTable& pawn_table);

} // namespace tessary
