// The commands "bench" and "perft": a list of positions, searched or counted one after the other.
#pragma once

#include <string_view>

#include "board/position.h"

namespace tessary {

// The arguments, each optional from the end: the hash size in MiB, the number of threads, a limit,
// the positions ("default", "current" or a file), and the kind of limit ("time", "nodes", "mate",
// "perft", or else a depth). Hash size and threads stay in force afterwards.
void benchmark(const Position& current, std::string_view arguments);

} // namespace tessary
