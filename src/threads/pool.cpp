/*
 * Creates, parks and ends the search threads. A new thread binds itself, builds its tables and
 * joins the pool, then signals its creator and sleeps until a start event. Each start event leads
 * to one search or, if an exit was requested, to the end of the thread. Threads are added and
 * removed at the back, so an index matches its place in the pool.
 */
#include "threads/pool.h"

#include <system_error>

#include "platform/console.h"
#include "search/driver.h"
#include "search/iterative_deepening.h"
#include "threads/numa.h"
#include "threads/settings.h"

namespace tessary {
namespace {

template <typename T>
InPages<T> allocate_for_this_thread() {
    Pages pages = settings.numa_enabled ? numa_alloc(sizeof(T)) : allocate_pages(sizeof(T));
    if (!pages) fatal("Failed to allocate the tables of a search thread.\n");
    return construct_in<T>(std::move(pages));
}

// A thread allocates its own tables, after it is bound, so that they lie on its node. The UCI
// thread waits meanwhile, so nobody else touches the pool.
SearchThread& join_pool(int index) {
    const std::size_t node = settings.numa_enabled ? bind_to_node(index) : 0;
    // The first thread on a node makes the statistics that later threads on that node share.
    if (node >= Threads.cmh_tables.size()) Threads.cmh_tables.resize(node + 1);
    InPages<CmhTable>& cmh_table = Threads.cmh_tables[node];
    if (!cmh_table) cmh_table = allocate_for_this_thread<CmhTable>();

    SearchThread& th = *Threads.threads.emplace_back(allocate_for_this_thread<SearchThread>());
    th.index = index;
    th.cmh_table = cmh_table.get();
    return th;
}

void thread_init(int index) {
    SearchThread& th = join_pool(index);
    Threads.handshake_event.signal();

    while (true) {
        th.start_event.wait();
        if (th.exit_requested) return;
        if (th.is_main())
            main_search_driver();
        else
            thread_search(th);
        th.finished_event.signal();
    }
}

void thread_create(int index) {
    try {
        std::thread os_thread(thread_init, index);
        Threads.handshake_event.wait();
        // After the handshake the last entry is the new thread's, so its handle can be stored
        // there.
        Threads.threads.back()->os_thread = std::move(os_thread);
    } catch (const std::system_error& error) {
        fatal(concat("Failed to create search thread ", index, ": ", error.what(), ".\n"));
    }
}

void end_last_thread() {
    SearchThread& th = *Threads.threads.back();
    // The flag must be set before the signal, because the thread reads it on waking. The entry
    // goes only after the join, as the thread uses it until then.
    th.exit_requested = true;
    th.start_event.signal();
    th.os_thread.join();
    Threads.threads.pop_back();
}

} // namespace

void threads_set_number(int count) {
    assert(!Signals.searching && count <= MaxThreads);
    while (Threads.num_threads() < count) thread_create(Threads.num_threads());
    while (Threads.num_threads() > count) end_last_thread();
    // The threads hold plain pointers to these tables, so they must all have ended first.
    if (count == 0) Threads.cmh_tables.clear();
}

} // namespace tessary
