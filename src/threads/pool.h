// The lifetime of the search threads.
#pragma once

namespace tessary {

// Creates or ends threads at the top of the pool; with none left, the shared statistics go too. New
// threads follow settings.numa_enabled. UCI thread only, while no search runs.
void threads_set_number(int count);

} // namespace tessary
