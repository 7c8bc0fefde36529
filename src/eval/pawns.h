// What follows from the pawns alone, cached per thread.
#pragma once

#include "board/position.h"

namespace tessary {

// One cache line. The arrays are by colour.
struct alignas(CacheLineSize) PawnHashEntry {
    Key key;
    std::array<Bitboard, 2> passed_pawns;
    std::array<Bitboard, 2> pawn_attacks_span; // All that the pawns could attack as they advance.
    std::array<PackedScore, 2> king_safety;    // The king's shelter.
    PackedScore score;                         // For white.

    // What king_safety was computed for.
    std::array<Byte<Square>, 2> king_squares;
    std::array<Byte<CastlingRights>, 2> castling_rights;

    std::array<Byte<unsigned>, 2> semiopen_files; // One bit for each file without an own pawn.
    Table<Byte<int>, 2, 2> pawns_on_squares;      // On light squares, on dark squares.
    Byte<int> open_files;
    Byte<int> complexity; // Grows with many pawns, on both wings and on different files.

    bool is_semiopen(Color c, File f) const { return semiopen_files[c] >> f & 1; }
};

static_assert(sizeof(PawnHashEntry) == CacheLineSize);

struct PawnHashTable {
    PawnHashEntry& slot(Key pawn_key) { return entries[pawn_key % entries.size()]; }

    std::array<PawnHashEntry, 16384> entries;
};

void analyse_pawns(const Position& pos, PawnHashEntry& entry);

inline PawnHashEntry& pawn_probe(const Position& pos, PawnHashTable& table) {
    PawnHashEntry& entry = table.slot(pos.state->pawn_key);
    if (entry.key != pos.state->pawn_key) analyse_pawns(pos, entry);
    return entry;
}

} // namespace tessary
