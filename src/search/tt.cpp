/*
 * Wipes the shared table and samples how full it is.
 */
#include "search/tt.h"

#include <cstring>

namespace tessary {

void TranspositionTable::clear() {
    if (table) std::memset(table, 0, clusters().size_bytes());
}

int TranspositionTable::hashfull() const {
    // Needs at least 333 clusters; their 999 entries approximate a thousand.
    int used = 0;
    for (const TTCluster& sample : clusters().first(333))
        for (const TTEntry& entry : sample.entries)
            used += entry.key_hi != 0 && entry.generation() == generation;
    return used;
}

} // namespace tessary
