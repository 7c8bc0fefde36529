/*
 * Checks the optimum and maximum thinking time that TimeManager::allocate works out from the
 * global Options and Limits. Both are reset for each case, so nothing carries over from the one
 * before.
 */
#include "search/time_manager.h"

#include <gmock/gmock.h>

namespace tessary::test {

TEST(TimeManager, SharesOutTheClock) {
    constexpr std::int64_t Max = std::numeric_limits<int>::max();
    const struct {
        std::int64_t time, inc;
        int moves_to_go, ply, nodestime;
        bool ponder;
        std::int64_t optimum, maximum;
    } cases[] = {{60000, 0, 0, 0, 0, false, 1277, 7909},
                 {60000, 0, 80, 0, 0, true, 1596, 7909},
                 {1000, 10, 0, 60, 0, false, 25, 52},
                 {60000, 0, 1, 78, 0, false, 59930, 59930},
                 {-5, 0, 0, 0, 0, false, 20, 20},
                 // Beyond 32 bits.
                 {Max, Max, 0, 0, 0, false, 1926273298, 2147483577},
                 {600000, 1000, 0, 0, 10000, false, 138985656, 871719012}};

    // In the second case pondering adds a quarter to the first one's optimum, 1277 + 319 = 1596,
    // and leaves the maximum alone. A clock below zero still yields the minimum thinking time of
    // 20.
    for (const auto& c : cases) {
        Options = {};
        Options.move_overhead = 30;
        Options.minimum_thinking_time = 20;
        Options.slow_mover = 89;
        Options.nodestime = c.nodestime;
        Options.ponder = c.ponder;
        Limits = {};
        // White's clock is left unset, so reading the wrong side would show.
        Limits.time[BLACK] = c.time;
        Limits.inc[BLACK] = c.inc;
        Limits.moves_to_go = c.moves_to_go;

        TimeManager time = {};
        time.allocate(BLACK, c.ply);
        EXPECT_EQ(std::pair(time.optimum_time, time.maximum_time), std::pair(c.optimum, c.maximum));
    }
}

} // namespace tessary::test
