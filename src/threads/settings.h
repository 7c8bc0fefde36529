// The settings that are costly to change. An option only records its wish, and all wishes are met
// together before the next search.
#pragma once

#include "platform/build.h"

namespace tessary {

inline constexpr int MaxHashMb = Is64Bit ? 1024 * 1024 : 2048;

struct EngineSettings {
    bool numa_enabled = false;
    int tt_size_mb = 0; // 0: there is no table yet.
    int num_threads = 0;
    bool large_pages = false;
};

inline EngineSettings settings;         // What is in force.
inline EngineSettings delayed_settings; // What has been asked for.

// A change of anything but the number of threads gives a new, empty transposition table. UCI thread
// only, while no search runs.
void process_delayed_settings();

void tt_free();

} // namespace tessary
