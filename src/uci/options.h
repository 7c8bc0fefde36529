// The UCI options. Only the UCI thread sees them; a search gets a copy of the values.
#pragma once

#include <string>
#include <string_view>

#include "search/limits.h"

namespace tessary {

// In the order in which "uci" lists them.
enum OptionId {
    OPT_DEBUG_LOG_FILE,
    OPT_CONTEMPT,
    OPT_THREADS,
    OPT_HASH,
    OPT_CLEAR_HASH,
    OPT_PONDER,
    OPT_MULTI_PV,
    OPT_SKILL_LEVEL,
    OPT_MOVE_OVERHEAD,
    OPT_MINIMUM_THINKING_TIME,
    OPT_SLOW_MOVER,
    OPT_NODESTIME,
    OPT_CHESS960,
    OPT_SYZYGY_PATH,
    OPT_SYZYGY_PROBE_DEPTH,
    OPT_SYZYGY_50_MOVE_RULE,
    OPT_SYZYGY_PROBE_LIMIT,
    OPT_LARGE_PAGES,
    OPT_NUMA,
    OPTION_COUNT
};

// For an option that cannot work on this machine: it is neither listed nor set.
void hide_option(OptionId id);

// Gives every option that is not hidden its default, and runs its callback.
void set_default_options();

// The "option" lines of the answer to "uci".
std::string option_list();

// The command "setoption", given the rest of its line.
void setoption(std::string_view arguments);

// Of a spin or check option.
int option_value(OptionId id);

SearchOptions search_options();

} // namespace tessary
