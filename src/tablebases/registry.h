// Which tables exist along "SyzygyPath". Their files are mapped when a probe first needs them.
#pragma once

#include "tablebases/table_file.h"

namespace tessary {

// Forgets all tables, then registers those in the directories that the path lists, separated by
// semicolons. Only while no search runs.
void TB_init(std::string_view path);

// The piece count of the largest registered table; 0 when there is none.
int TB_MaxCardinality();

// The win/draw/loss file for a material key, or null if it is missing or damaged. Thread-safe.
const TableFile* find_wdl_table(Key material_key);

// The same for the distance file, for the UCI thread only. The result is good until the next call.
const TableFile* find_dtz_table(Key material_key);

} // namespace tessary
