/*
 * Turns the systems' descriptions of a machine into processor sets and NUMA nodes without calling
 * the system. The two record parsers walk a buffer and feed a RecordCollector, which counts the
 * cores of each node once the walk is over. Processor lists are parsed separately, and their
 * caller does the counting.
 */
#include "platform/topology.h"

#include <algorithm>

#include "platform/text.h"

namespace tessary {
namespace {

// Far beyond any real machine; it only keeps a nonsensical range from filling the memory.
constexpr int MaxProcessor = 65535;

// Processor numbers repeat from group to group: processor 0 of group 0 and processor 0 of group 1
// are different ones, so the groups must match first.
bool overlap(const ProcessorSet& a, const ProcessorSet& b) {
    return a.group == b.group
           && std::ranges::find_first_of(a.processors, b.processors) != a.processors.end();
}

std::vector<int> processors_of(std::uint64_t mask) {
    std::vector<int> processors;
    // mask & (mask - 1) clears the lowest set bit, so 0b1010 gives 1, then 3, in ascending order.
    for (; mask; mask &= mask - 1) processors.push_back(std::countr_zero(mask));
    return processors;
}

// Sorts records into nodes and cores, and passes over all other kinds.
class RecordCollector {
public:
    // Layout supplies the field offsets, so both kinds of record share this code. Mask is read
    // before the kind is known, as it lies at the same offset for cores and nodes.
    template <typename Layout>
    void add(Bytes record, std::optional<int> group) {
        const ProcessorSet set{processors_of(ByteReader(record, Layout::Mask).u64()), group};
        const std::uint32_t relationship = ByteReader(record, Layout::Relationship).u32();
        if (relationship == PROCESSOR_CORE) cores.push_back(set);
        if (relationship == NUMA_NODE)
            nodes.push_back({int(ByteReader(record, Layout::NodeNumber).u32()), set});
    }

    Topology topology() {
        // Counting waits until here because a node's record may come before those of its cores.
        count_physical_cores(nodes, cores);
        return nodes;
    }

private:
    Topology nodes;
    std::vector<ProcessorSet> cores;
};

} // namespace

void count_physical_cores(Topology& nodes, const std::vector<ProcessorSet>& cores) {
    for (NumaNode& node : nodes)
        node.num_physical_cores = int(std::ranges::count_if(
            cores, [&](const ProcessorSet& core) { return overlap(core, node.affinity); }));
}

ProcessorSet parse_processor_list(std::string_view text) {
    ProcessorSet set;
    for (const std::string_view range : split(text, ", ")) {
        const auto ends = split(range, "-");
        if (ends.empty()) continue;
        // A single number is both front and back: "8" gives 8 to 8, "0-3" gives 0 to 3, and a
        // reversed range such as "5-2" adds nothing.
        const int last = std::min(parse_number<int>(ends.back()), MaxProcessor);
        for (int processor = parse_number<int>(ends.front()); processor <= last; ++processor)
            set.processors.push_back(processor);
    }
    return set;
}

Topology parse_extended_records(Bytes records) {
    RecordCollector collector;
    while (true) {
        const std::uint32_t size = ByteReader(records, ExtendedRecord::Size).u32();
        // A size of 0 would never advance the loop, and one beyond the remaining bytes would make
        // first() overrun. Either ends the walk with what has been collected.
        if (size == 0 || size > records.size()) return collector.topology();

        const Bytes record = records.first(size);
        collector.add<ExtendedRecord>(record, ByteReader(record, ExtendedRecord::Group).u16());
        records = records.subspan(size);
    }
}

Topology parse_fallback_records(Bytes records) {
    RecordCollector collector;
    // These records have a fixed length and no group; an incomplete one at the end is ignored.
    for (ByteReader reader(records); reader.remaining() >= FallbackRecord::Length;)
        collector.add<FallbackRecord>(reader.take(FallbackRecord::Length), std::nullopt);
    return collector.topology();
}

} // namespace tessary
