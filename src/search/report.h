// The lines that a search prints. Only thread 0 prints them.
#pragma once

#include <string>

#include "search/thread.h"

namespace tessary {

// A search that has run for a while also reports what happens within an iteration.
bool reports_progress();

// One "info" line for each principal variation. The window tells whether the score is a bound.
std::string pv_lines(const SearchThread& th, Depth depth, Value alpha, Value beta);
void uci_print_pv(const SearchThread& th, Depth depth, Value alpha, Value beta);

void print_current_move(const SearchThread& th, Depth depth, Move m, int move_count);

// In place of a search, when the root has no moves.
void print_final_position(const Position& pos);

// With the second move of the line, if it has one, as the move to ponder on. The "info" lines go
// before it in the same write, so that no reply of the UCI thread comes between them.
void print_best_move(std::string_view info_lines, const RootMoveEntry& best, bool chess960);

} // namespace tessary
