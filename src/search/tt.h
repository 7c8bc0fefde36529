// The transposition table. All threads share it without a lock, so an entry may mix two stores: its
// move is checked before it is played, and a wrong value only costs some quality.
#pragma once

#include <span>

#include "board/types.h"
#include "platform/build.h"
#include "platform/pages.h"
#include "platform/relaxed.h"

namespace tessary {

enum Bound : unsigned { NO_BOUND, UPPER_BOUND, LOWER_BOUND, EXACT_BOUND };

// The depth of an entry that holds no result of a search.
inline constexpr Depth NoDepth = -6;

// Mate scores count from the root in the search, and from the node in the table.
constexpr Value value_to_tt(Value v, int ply) {
    return v >= MateInMaxPlyValue ? v + ply : v <= -MateInMaxPlyValue ? v - ply : v;
}

constexpr Value value_from_tt(Value v, int ply) { return v == NoValue ? v : value_to_tt(v, -ply); }

struct TTEntry {
    static constexpr unsigned BoundBits = 3, GenerationBits = 0xFC, GenerationStep = 4;

    Bound bound() const { return Bound(gen_bound & BoundBits); }
    unsigned generation() const { return gen_bound & GenerationBits; }
    Move best_move() const { return Move(unsigned(move)); }

    // Whether the true value is known to lie at or beyond the stored one, in the given direction.
    bool bounds_from(bool below) const { return bound() & (below ? LOWER_BOUND : UPPER_BOUND); }

    void save(Key key, Value v, Bound b, Depth d, Move m, Value static_eval);

    Relaxed<std::uint16_t> key_hi; // 0 marks an empty entry.
    Relaxed<std::uint16_t> move;
    Relaxed<std::int16_t> value;
    Relaxed<std::int16_t> eval;
    Relaxed<std::uint8_t> gen_bound;
    Relaxed<std::int8_t> depth;
};

// Two to a cache line.
struct alignas(32) TTCluster {
    std::array<TTEntry, 3> entries;
};

static_assert(sizeof(TTCluster) == 32);

struct alignas(CacheLineSize) TranspositionTable {
    TTCluster& cluster(Key key) const { return table[std::size_t(key) & mask]; }
    std::span<TTCluster> clusters() const { return {table, table ? mask + 1 : 0}; }

    void new_search() { generation += TTEntry::GenerationStep; }
    void clear();

    // Per mille: how much of the table the current search has used.
    int hashfull() const;

    std::size_t mask = 0; // The number of clusters, a power of two, minus one.
    TTCluster* table = nullptr;
    Pages mem;
    Relaxed<std::uint8_t> generation = {};
};

inline TranspositionTable TT;

constexpr std::uint16_t key_hi_of(Key key) { return std::uint16_t(key >> 48); }

FORCE_INLINE void tt_prefetch(Key key) { prefetch(&TT.cluster(key)); }

struct TTProbe {
    TTEntry* entry; // The key's own, or else the one to replace.
    bool found;
};

// Each search of age costs an entry eight plies of depth. Ties go to the earlier entry.
FORCE_INLINE TTEntry* least_valuable(TTCluster& cluster) {
    // Adding BoundBits keeps the bound out of the difference.
    const unsigned present = TT.generation + TTEntry::BoundBits;
    const auto worth = [&](std::size_t i) {
        const TTEntry& entry = cluster.entries[i];
        return entry.depth - 2 * int((present - entry.gen_bound) & TTEntry::GenerationBits);
    };
    const int first = worth(0), second = worth(1), third = worth(2);
    return &cluster.entries[third < std::min(first, second) ? 2 : second < first];
}

FORCE_INLINE TTProbe tt_probe(Key key) {
    TTCluster& cluster = TT.cluster(key);
    for (TTEntry& entry : cluster.entries) {
        const unsigned key_hi = entry.key_hi;
        if (key_hi == 0) return {&entry, false};
        if (key_hi != key_hi_of(key)) continue;

        if (entry.generation() != TT.generation)
            entry.gen_bound = std::uint8_t(TT.generation | entry.bound());
        return {&entry, true};
    }
    return {least_valuable(cluster), false};
}

// A much shallower result for the same position updates the move only, unless it is exact.
FORCE_INLINE void TTEntry::save(Key key, Value v, Bound b, Depth d, Move m, Value static_eval) {
    const bool other_position = key_hi != key_hi_of(key);
    if (m != NO_MOVE || other_position) move = std::uint16_t(m);
    if (other_position || d > depth - 4 || b == EXACT_BOUND) {
        key_hi = key_hi_of(key);
        value = std::int16_t(v);
        eval = std::int16_t(static_eval);
        gen_bound = std::uint8_t(TT.generation | b);
        depth = std::int8_t(d);
    }
}

} // namespace tessary
