/*
 * Checks how parse_limits treats odd "go" arguments, and how a compiler-style date becomes a
 * version.
 */
#include "uci/uci.h"

#include "support/boards.h"
#include "uci/banner.h"

namespace tessary::test {

TEST(GoArguments, OddInputHasADefinedMeaning) {
    const Board board(StartFen);
    const auto parse = [&](std::string_view text) { return parse_limits(board.pos, text); };

    EXPECT_EQ(parse("nodes 5000000000").nodes, 5000000000u);
    // The unknown word is skipped, the tab separates, and the oversized time is clamped.
    EXPECT_EQ(parse("x\tbtime 99999999999").time[BLACK], std::numeric_limits<int>::max());
    EXPECT_EQ(parse("movestogo -3").moves_to_go, 0);
    EXPECT_EQ(parse("depth 4 depth").depth, 4);
    EXPECT_FALSE(parse("wtime infinite").infinite);

    // After searchmoves the remaining words are read as moves, so "depth" and "5" become NO_MOVE.
    const SearchLimits restricted = parse("searchmoves e2e4 depth 5");
    EXPECT_EQ(restricted.depth, 0);
    EXPECT_THAT(restricted.searchmoves,
                ::testing::ElementsAre(board.move("e2e4"), NO_MOVE, NO_MOVE));

    std::string many = "searchmoves";
    for (int i = 0; i < 300; ++i) many += " e2e4";
    // The list stops at 256 of the 300 moves, duplicates included.
    EXPECT_EQ(parse(many).searchmoves.size(), 256u);
}

TEST(Banner, TheVersionIsDayMonthYear) {
    // A space-padded day gains a zero.
    EXPECT_EQ(version_from_date("Mar  7 2016"), "070316");
    EXPECT_EQ(version_from_date("Dec 26 2100"), "261200");
}

} // namespace tessary::test
