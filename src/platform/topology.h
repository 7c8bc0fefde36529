// The machine's NUMA nodes, and binding a thread to one of them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/byte_reader.h"

namespace tessary {

struct ProcessorSet {
    std::vector<int> processors;
    // Set where the system numbers its processors group by group.
    std::optional<int> group = std::nullopt;

    bool operator==(const ProcessorSet&) const = default;
};

struct NumaNode {
    int node_number = 0; // The system's own number, which need not be the index in the Topology.
    ProcessorSet affinity;
    int num_physical_cores = 0;

    bool operator==(const NumaNode&) const = default;
};

using Topology = std::vector<NumaNode>;

// Asks the operating system. Fewer than two nodes mean that there is nothing to choose from.
Topology detect_topology();

// Binds the calling thread. Returns the system's error code if that fails.
std::optional<int> bind_current_thread(const ProcessorSet& affinity);

// The forms in which the systems describe a topology; none of these functions calls the system.

// Gives each node the number of cores that share a processor with it.
void count_physical_cores(Topology& nodes, const std::vector<ProcessorSet>& cores);

// A list such as "0-3,8,10-11".
ProcessorSet parse_processor_list(std::string_view text);

// Where the fields lie in the two kinds of record that 64-bit Windows reports.
enum ProcessorRelationship { PROCESSOR_CORE = 0, NUMA_NODE = 1 };

struct ExtendedRecord {
    static constexpr std::size_t Relationship = 0, Size = 4, NodeNumber = 8, Mask = 32, Group = 40;
};

struct FallbackRecord {
    static constexpr std::size_t Mask = 0, Relationship = 8, NodeNumber = 16, Length = 32;
};

Topology parse_extended_records(Bytes records);
Topology parse_fallback_records(Bytes records);

} // namespace tessary
