/*
 * Checks how choose_node spreads ten threads over nodes with given core counts.
 */
#include "threads/numa.h"

#include <gmock/gmock.h>

namespace tessary::test {

TEST(NodeChoice, FillsThePhysicalCoresAndThenDealsInTurn) {
    // Each digit is one thread's node. With cores 2, 0, 1, threads go to 0, 0, 2, then 0, 1, 2 in
    // turn.
    const std::pair<std::vector<int>, std::string_view> cases[] = {{{3, 3}, "0001110101"},
                                                                   {{2, 0, 1}, "0020120120"}};
    for (const auto& [cores, expected] : cases) {
        Topology nodes;
        for (const int count : cores) nodes.push_back({0, {}, count});

        std::string chosen;
        for (int thread = 0; thread < 10; ++thread)
            chosen += std::to_string(choose_node(nodes, thread));
        EXPECT_EQ(chosen, expected);
    }
}

} // namespace tessary::test
