// The recursive searches. Each works on the thread's position and its current PlyState entry, and
// returns a value that may lie outside the window. A zero window is (alpha, alpha + 1).
#pragma once

#include "search/thread.h"

namespace tessary {

// With a depth of at least 1. The root is the principal-variation node at ply 1.
Value search_PV(SearchThread& th, Value alpha, Value beta, Depth depth);

// A cut node is one that is expected to fail high.
Value search_NonPV(SearchThread& th, Value alpha, Depth depth, bool cut_node);

// The quiescence search, with a depth of at most 0. The suffix tells whether it is in check.
Value qsearch_PV_false(SearchThread& th, Value alpha, Value beta, Depth depth);
Value qsearch_PV_true(SearchThread& th, Value alpha, Value beta, Depth depth);
Value qsearch_NonPV_false(SearchThread& th, Value alpha, Depth depth);
Value qsearch_NonPV_true(SearchThread& th, Value alpha, Depth depth);

// These two choose the search that fits the depth and the position.

FORCE_INLINE Value search_full_window(SearchThread& th, Value alpha, Value beta, Depth depth) {
    if (depth >= 1) return search_PV(th, alpha, beta, depth);
    return th.position.checkers() ? qsearch_PV_true(th, alpha, beta, 0)
                                  : qsearch_PV_false(th, alpha, beta, 0);
}

FORCE_INLINE Value search_zero_window(SearchThread& th, Value alpha, Depth depth, bool cut_node) {
    if (depth >= 1) return search_NonPV(th, alpha, depth, cut_node);
    return th.position.checkers() ? qsearch_NonPV_true(th, alpha, 0)
                                  : qsearch_NonPV_false(th, alpha, 0);
}

} // namespace tessary
