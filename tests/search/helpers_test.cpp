/*
 * Checks two decisions about helper threads: which depths a thread leaves out, and which thread's
 * result is taken at the end. The second test writes scores and depths into the global thread
 * pool, changes the global options and limits between calls, and finally sets the pool's size back
 * to 0.
 */
#include <gmock/gmock.h>

#include "search/driver.h"
#include "search/iterative_deepening.h"
#include "threads/pool.h"

namespace tessary::test {

TEST(Helpers, SkipDepthsByTheirPattern) {
    const std::tuple<int, int, std::string_view> cases[] = {
        // The thread, the game's ply, and the depths 0 to 7.
        {1, 0, "01010101"},  {2, 0, "10101010"},  {1, 1, "10101010"},  {4, 0, "01100110"},
        {11, 0, "11000111"}, {18, 0, "11100001"}, {20, 3, "00111100"}, {21, 0, "01010101"}};
    for (const auto& [thread, ply, pattern] : cases)
        for (Depth depth = 0; depth < 8; ++depth)
            EXPECT_EQ(helper_skips_depth(thread, depth, ply), pattern[depth] == '1') << thread;
}

TEST(Helpers, WinTheVoteWithAHigherScoreAtNoLessDepth) {
    const std::pair<Value, Depth> results[] = {{10, 9}, {50, 8}, {20, 10}, {30, 9}, {20, 12}};
    threads_set_number(std::size(results));
    for (const auto& th : Threads.threads)
        std::tie(th->root_moves[0].score, th->completed_depth) = results[th->index];

    const auto winner = [](bool easy_move, int multi_pv, Depth depth_limit) {
        mainThread.easy_move_played = easy_move;
        Options.multi_pv = multi_pv;
        Limits.depth = depth_limit;
        return choose_best_thread().index;
    };
    // An easy move, several lines or a depth limit each settle it for thread 0 without a vote.
    EXPECT_EQ(winner(true, 1, 0), 0);
    EXPECT_EQ(winner(false, 2, 0), 0);
    EXPECT_EQ(winner(false, 1, 9), 0);
    // Thread 2 beats thread 0 with 20 over 10 at depth 10. Thread 1 has 50 but only depth 8,
    // thread 3 has 30 but only depth 9, and thread 4 merely equals the score.
    EXPECT_EQ(winner(false, 1, 0), 2);
    threads_set_number(0);
}

} // namespace tessary::test
