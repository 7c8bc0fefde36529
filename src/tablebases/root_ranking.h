// Ranking the root moves by what the tablebases say, and how far the search should still ask them.
#pragma once

#include <span>

#include "board/game.h"

namespace tessary {

// The values of the "Syzygy..." options.
struct TablebaseOptions {
    int probe_limit = 0;
    Depth probe_depth = 0;
    bool use_rule50 = true;
};

// Fixed for one search.
struct TablebaseLimits {
    int TB_Cardinality = 0;  // The search probes with at most so many pieces...
    Depth TB_ProbeDepth = 0; // ...and with exactly so many only from this depth on.
    bool TB_UseRule50 = true;
    bool TB_RootInTB = false; // The root moves carry ranks.
};

// Gives each move a rank as its value, and sorts by it. A safe win ranks 1000, a draw 0 and a sure
// loss -1000; results that the 50-move rule may change lie between. Where the tablebases do not
// cover the root, all ranks are 0 and the order stays. UCI thread only.
TablebaseLimits rank_root_moves(Game& root, std::span<ScoredMove> moves,
                                const TablebaseOptions& options);

// The score to show for a move of that rank.
Value rank_to_value(int rank, bool use_rule50);

} // namespace tessary
