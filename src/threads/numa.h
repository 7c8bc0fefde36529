// Placing search threads on NUMA nodes.
#pragma once

#include "platform/topology.h"

namespace tessary {

// Whether this program supports NUMA and the machine has two or more nodes. The first call, at
// start-up, learns the topology.
bool numa_avail();

// The index of a thread's node. Threads fill the physical cores of one node after the other; those
// beyond all cores are dealt out in turn.
int choose_node(const Topology& nodes, int thread_index);

// Binds the calling thread to its node, says so, and returns the node's index.
int bind_to_node(int thread_index);

} // namespace tessary
