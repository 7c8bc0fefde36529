/*
 * Assigns each search thread to a node by its index and binds it there. Both the availability test
 * and the binding use one topology, which is detected once and then kept.
 */
#include "threads/numa.h"

#include "platform/build.h"
#include "platform/console.h"

namespace tessary {
namespace {

const Topology& topology() {
    static const Topology nodes = HasNuma ? detect_topology() : Topology();
    return nodes;
}

} // namespace

bool numa_avail() { return topology().size() >= 2; }

int choose_node(const Topology& nodes, int thread_index) {
    const int num_nodes = int(nodes.size());
    for (int node = 0; node < num_nodes; ++node) {
        if (thread_index < nodes[node].num_physical_cores) return node;
        // With two nodes of four cores, thread 5 becomes 1 and fits node 1. Thread 9 is left with
        // 1 after both, and 1 % 2 gives node 1.
        thread_index -= nodes[node].num_physical_cores;
    }
    return thread_index % num_nodes;
}

int bind_to_node(int thread_index) {
    const int index = choose_node(topology(), thread_index);
    const NumaNode& node = topology()[index];
    const std::optional<int> group = node.affinity.group;

    print("info string Binding thread ", thread_index, " to node ",
          group ? concat(node.node_number, " in group ", *group) : concat(index), ".\n");
    // A failed binding is reported, but the thread goes on with this index.
    if (const auto error = bind_current_thread(node.affinity))
        print("info string error code = ", *error, '\n');
    return index;
}

} // namespace tessary
