// The UCI thread's side of a search: starting it, steering it, and seeing it end.
#pragma once

#include "search/thread.h"

namespace tessary {

// Hands the root to every thread, wakes thread 0 and returns. The pool and the table must exist.
void start_thinking(Game& root, const SearchLimits& limits, const SearchOptions& options);

// "stop" and "ponderhit". Both return at once, and are harmless when no search runs.
void stop_search();
void ponderhit();

// Returns when no search runs. One that only a command could end is stopped first, since no command
// is read in the meantime.
void finish_search();

// Whether no search runs. Does not wait for one.
bool search_has_ended();

// Takes the one signal that a thread gives at the end of each search.
void thread_wait_for_search_finished(SearchThread& th);

// Forgets what earlier searches have learned. Only while no search runs.
void search_clear();

} // namespace tessary
