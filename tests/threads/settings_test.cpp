/*
 * Applies delayed settings in sequence to the global table and threads, using one saved entry to
 * see when the table is replaced.
 */
#include "threads/settings.h"

#include <gmock/gmock.h>

#include "search/thread.h"
#include "search/tt.h"
#include "threads/pool.h"

namespace tessary::test {

TEST(DelayedSettings, TheTableSurvivesNewThreadsButNotANewSize) {
    constexpr Key SomeKey = 0x1234567800000001;
    const auto apply = [](int hash_mb, int threads) {
        delayed_settings = {.tt_size_mb = hash_mb, .num_threads = threads};
        process_delayed_settings();
        EXPECT_EQ(Threads.num_threads(), threads);
    };

    apply(3, 1);
    // A request for 3 MB yields 2 MB.
    EXPECT_EQ(TT.clusters().size_bytes(), 2u << 20);
    tt_probe(SomeKey).entry->save(SomeKey, 0, EXACT_BOUND, 1, NO_MOVE, 0);

    apply(3, 4);
    EXPECT_TRUE(tt_probe(SomeKey).found);
    EXPECT_EQ(Threads.threads[3]->cmh_table, Threads.main().cmh_table);

    // The entry must go because the requested size changed, though 3 had already given 2 MB.
    apply(2, 2);
    EXPECT_FALSE(tt_probe(SomeKey).found);

    threads_set_number(0);
    tt_free();
    EXPECT_TRUE(Threads.cmh_tables.empty());
}

} // namespace tessary::test
