/*
 * Checks three ways of learning which processors belong to which NUMA node and how many cores a
 * node has: Linux's sysfs folders and two binary record formats. Each test builds its input in a
 * temporary folder or a ByteWriter, parses it and compares the whole Topology, whose entries hold
 * a node number, its processors and a core count.
 */
#include "platform/topology.h"

#include <gmock/gmock.h>

#include "platform/linux/sysfs.h"
#include "support/bytes.h"
#include "support/files.h"

namespace tessary::test {

constexpr int CacheRelationship = 2;

TEST(Topology, ComesFromSysfsWithAllowedCoresCountedOnce) {
    const TempFolder system;
    EXPECT_EQ(read_sysfs_topology(system.path(), {{0}}), Topology());

    // Node 10 is written first and node 11 has no processors, yet the result must go by number, 2
    // before 10, and leave 11 out.
    system.write("node/node10/cpulist", "2-3,6\n");
    system.write("node/node2/cpulist", "0-1,4-5\n");
    system.write("node/node11/cpulist", "\n");
    system.write("node/online", "2,10-11\n");
    // Processor 3 gets no file and so counts as a core of its own. Processors 2 and 6 share a
    // core, which still counts when only 6 is allowed.
    for (const int processor : {0, 1, 2, 4, 5, 6})
        system.write(concat("cpu/cpu", processor, "/topology/thread_siblings_list"),
                     concat(processor % 4, ',', processor % 4 + 4, '\n'));

    const std::pair<std::string_view, Topology> cases[] = {
        {"0-7", {{2, {{0, 1, 4, 5}}, 2}, {10, {{2, 3, 6}}, 2}}},
        {"0,3-4,6", {{2, {{0, 4}}, 1}, {10, {{3, 6}}, 2}}},
        {"2-3", {{10, {{2, 3}}, 2}}}};
    for (const auto& [allowed, expected] : cases)
        EXPECT_EQ(read_sysfs_topology(system.path(), parse_processor_list(allowed)), expected)
            << allowed;
}

TEST(Topology, ExtendedRecordsKeepProcessorGroupsApart) {
    ByteWriter records;
    const auto add = [&](int relationship, int size, int node, std::uint64_t mask, int group) {
        const std::size_t start = records.text.size();
        records.put(relationship, 4).put(size, 4).put(node, 4).pad_to(start + 32);
        records.put(mask, 8).put(group, 2).pad_to(start + size);
    };
    add(PROCESSOR_CORE, 48, 0, 0b0011, 0);
    add(CacheRelationship, 56, 0, 0b1111, 0);
    add(NUMA_NODE, 48, 0, 0b1111, 0);
    add(PROCESSOR_CORE, 48, 0, 0b1100, 0);
    // Bit 0 is in use in group 0 too, so only the group tells that this core belongs to node 3.
    add(PROCESSOR_CORE, 48, 0, 0b0001, 1);
    add(NUMA_NODE, 48, 3, 0x8000000000000001, 1);
    add(NUMA_NODE, 48, 4, 0b0110, 1);
    records.text.pop_back(); // A record that is cut short does not count.

    const Topology expected = {{0, {{0, 1, 2, 3}, 0}, 2}, {3, {{0, 63}, 1}, 1}};
    EXPECT_EQ(parse_extended_records(records.bytes()), expected);
}

TEST(Topology, FallbackRecordsHaveNoGroups) {
    ByteWriter records;
    const auto add = [&](int relationship, int node, std::uint64_t mask) {
        records.put(mask, 8).put(relationship, 8).put(node, 4).align(32);
    };
    add(NUMA_NODE, 0, 0b0011);
    add(PROCESSOR_CORE, 0, 0b0011);
    add(CacheRelationship, 0, 0b0011);
    // This core and the next come before the record of their node 5 and still count for it.
    add(PROCESSOR_CORE, 0, 0b0100);
    add(PROCESSOR_CORE, 0, 0b1000);
    add(NUMA_NODE, 5, 0b1100);

    const Topology expected = {{0, {{0, 1}}, 1}, {5, {{2, 3}}, 2}};
    EXPECT_EQ(parse_fallback_records(records.bytes()), expected);
}

} // namespace tessary::test
