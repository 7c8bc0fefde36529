#include "threads/settings.h"

#include <bit>
#include <utility>

#include "platform/console.h"
#include "search/tt.h"
#include "threads/pool.h"

namespace tessary {
namespace {

// Fresh pages are zero, so the table starts out empty.
void tt_allocate() {
    const std::size_t bytes = std::bit_floor(std::size_t(settings.tt_size_mb)) << 20;
    if (settings.large_pages) {
        TT.mem = allocate_large_pages(bytes);
        print(TT.mem ? "info string Transposition table allocated using large pages.\n"
                     : "info string Unable to allocate large pages for the transposition table.\n");
    }
    if (!TT.mem) TT.mem = allocate_pages(bytes);
    if (!TT.mem)
        fatal(concat("Failed to allocate ", settings.tt_size_mb, "MB for transposition table.\n"));

    // Otherwise the first search would wait for the memory, with the game's clock running.
    touch_pages(TT.mem, bytes);

    TT.table = static_cast<TTCluster*>(TT.mem.get());
    TT.mask = bytes / sizeof(TTCluster) - 1;
}

} // namespace

void process_delayed_settings() {
    const EngineSettings before = std::exchange(settings, delayed_settings);
    const bool numa_changed = settings.numa_enabled != before.numa_enabled;

    // A thread is bound once, when it is created.
    if (numa_changed) threads_set_number(0);
    threads_set_number(settings.num_threads);

    if (numa_changed || settings.tt_size_mb != before.tt_size_mb
        || settings.large_pages != before.large_pages) {
        tt_free();
        tt_allocate();
    }
}

void tt_free() {
    TT.mem.reset();
    TT.table = nullptr;
}

} // namespace tessary
