// The search of one thread: ever deeper searches of the root, until something stops them.
#pragma once

#include "search/thread.h"

namespace tessary {

// Afterwards the thread's first root move is its best, and completed_depth tells how well founded.
void thread_search(SearchThread& th);

// Each helper thread leaves out half of the depths, so that the threads spread over several.
bool helper_skips_depth(int thread_index, Depth depth, int plies_played);

} // namespace tessary
