// What thread 0 does with a "go": it runs the search on all threads, and gives the one answer.
#pragma once

#include "search/thread.h"

namespace tessary {

void main_search_driver();

// The thread whose move is played, once all have finished.
SearchThread& choose_best_thread();

} // namespace tessary
