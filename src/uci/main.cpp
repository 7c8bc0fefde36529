// Start-up and shutdown. The constant tables are ready before main() begins.
#include <new>

#include "platform/console.h"
#include "platform/pages.h"
#include "tablebases/registry.h"
#include "threads/numa.h"
#include "threads/pool.h"
#include "threads/settings.h"
#include "uci/banner.h"
#include "uci/options.h"
#include "uci/uci.h"

int main(int argc, char* argv[]) {
    using namespace tessary;

    print_engine_info(false);
    if (!numa_avail()) hide_option(OPT_NUMA);
    std::set_new_handler([] { fatal("Out of memory.\n"); });
    threads_set_number(1);
    if (!enable_large_pages()) hide_option(OPT_LARGE_PAGES);
    // Has to follow both calls of hide_option(): hidden options are skipped here, so their
    // callbacks do not run.
    set_default_options();

    // Leaves out the program's name; with an argc of 0 the min still yields an empty, valid span.
    uci_loop({argv + std::min(argc, 1), argv + argc});

    threads_set_number(0);
    TB_init("");
    tt_free();
    return 0;
}
