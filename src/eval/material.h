// What follows from the material alone, cached per thread.
#pragma once

#include "eval/endgame.h"

namespace tessary {

inline constexpr int MiddleGamePhase = 128;

using EndgameFunction = int (*)(const Position&, Color strong);

// Entry 0 is no function. The nine evaluations follow, then the twelve scaling functions.
extern const std::array<EndgameFunction, 22> endgame_funcs;

struct MaterialHashEntry {
    Key key;
    std::int16_t game_phase;  // From 0 in the ending to MiddleGamePhase.
    std::int16_t imbalance;   // For white.
    Byte<unsigned> eval_func; // Index into endgame_funcs.
    Byte<Color> eval_func_side;
    // By strong side: an index into endgame_funcs, and the factor when that decides nothing.
    std::array<Byte<unsigned>, 2> scale_func;
    std::array<Byte<ScaleFactor>, 2> scale_factor;
};

struct MaterialHashTable {
    MaterialHashEntry& slot(Key material_key) { return entries[material_key >> 51]; }

    std::array<MaterialHashEntry, 8192> entries;
};

MaterialHashEntry analyse_material(const Position& pos);

inline const MaterialHashEntry& material_probe(const Position& pos, MaterialHashTable& table) {
    MaterialHashEntry& entry = table.slot(pos.state->material_key);
    if (entry.key != pos.state->material_key) [[unlikely]]
        entry = analyse_material(pos);
    return entry;
}

} // namespace tessary
