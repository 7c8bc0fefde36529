// The commands "bench" and "perft": a list of positions, searched or counted one after the other.
#pragma once

#include <string_view>

#include "board/position.h"

namespace tessary {

// The arguments, each optional from the end:
//   hash size in MiB, threads, limit, "default" | "current" | file, "time" | "nodes" | "mate" |
//   "perft"
// Any other last word makes the limit a depth. Hash size and threads stay in force afterwards.
void benchmark(const Position& current, std::string_view arguments);

} // namespace tessary
