// The command loop.
#pragma once

#include <span>
#include <string_view>

#include "search/limits.h"

namespace tessary {

// Carries out the program's arguments as one command or, when there are none, the lines of standard
// input up to "quit". Returns when no search runs any more.
void uci_loop(std::span<char* const> arguments);

// The limits that the arguments of "go" give for a position.
SearchLimits parse_limits(const Position& pos, std::string_view arguments);

} // namespace tessary
