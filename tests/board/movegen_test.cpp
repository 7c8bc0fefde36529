/*
 * Checks the move generators from three sides: leaf counts at fixed depths, the exact order of
 * each generator's list in chosen positions, and agreement between the generators during random
 * games. The order is tested as well as the content, so a mere rearrangement also fails.
 */
#include "board/movegen.h"

#include "board/perft.h"
#include "support/boards.h"

namespace tessary::test {

TEST(MoveGeneration, PerftCounts) {
    // A wrong count tells that some move is missing or surplus, not which. The position with 218
    // moves at depth 1 makes for a very long list.
    const std::tuple<std::string_view, bool, Depth, std::uint64_t> cases[] = {
        {StartFen, false, 4, 197281},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false, 4, 4085603},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", false, 5, 674624},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", false, 4, 422333},
        {"R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1", false, 1, 218},
        // Castling checks along the rank that king and rook have just left.
        {"8/8/8/8/8/8/8/k2KR3 w E - 0 1", true, 4, 2354}};
    for (const auto& [fen, chess960, depth, leaves] : cases)
        EXPECT_EQ(perft(Board(fen, "", chess960).pos, depth), leaves) << fen;
}

// The king would land on c1 and the rook on d1. With b1 empty, the queen on a1 then attacks c1,
// although the king's path looked guarded before.
TEST(MoveGeneration, NoCastlingIntoACheckThatTheRookWasShielding) {
    for (const bool chess960 : {false, true}) {
        const Board board("4k3/8/8/8/8/8/8/qR1K4 w Q - 0 1", "", chess960);
        EXPECT_FALSE(LegalMoves(board.pos).contains(make_move(D1, B1, MOVE_CASTLING)));
    }
}

TEST(MoveGeneration, OrderOfEachGenerator) {
    constexpr std::string_view Promoting = "r1n5/1P6/7k/3pP3/8/8/7P/4K1NR w K d6 0 1";
    // Promotions are divided by piece: queens come with the captures, even on an empty square, and
    // the lesser pieces with the quiet moves, even when they capture. In the second evasion case
    // two pieces give check, so only king moves remain.
    const std::tuple<std::string_view, Generator, std::string_view> cases[] = {
        {Promoting, generate_captures, "b7c8q b7a8q b7b8q e5d6"},
        {Promoting, generate_quiets,
         "h2h3 e5e6 h2h4 b7c8r b7c8b b7c8n b7a8r b7a8b b7a8n b7b8r b7b8b b7b8n g1e2 g1f3 g1h3 "
         "e1d1 e1f1 e1d2 e1e2 e1f2"},
        {"4r2k/8/8/8/8/8/3N4/4K3 w - - 0 1", generate_evasions, "e1d1 e1f1 e1f2 d2e4"},
        {"4r2k/8/8/8/8/5n2/3N4/4K3 w - - 0 1", generate_evasions, "e1d1 e1f1 e1f2"},
        {"8/3P4/8/8/5k2/8/3P4/2B1K2R w K - 0 1", generate_quiet_checks, "d2d3 d2d4 h1f1 h1h4 e1g1"},
        {"8/4k1P1/8/8/8/8/8/4K3 w - - 0 1", generate_quiet_checks, "g7g8n"},
        // An illegal move gives its place to the last one.
        {"7k/8/8/8/8/8/r7/4K2N w - - 0 1", generate_legal, "h1f2 h1g3 e1d1 e1f1"}};
    for (const auto& [fen, generator, moves] : cases)
        EXPECT_EQ(text_of(generated(Board(fen).pos, generator)), moves) << fen;
}

TEST(MoveGeneration, GeneratorsAgreeWithEachOther) {
    play_random_games(100, [](const Position& pos) {
        // The generators compared here are meant for positions without check; evasions have their
        // own.
        if (pos.checkers()) return;
        std::vector<Move> staged = generated(pos, generate_quiets);
        for (const Move m : generated(pos, generate_quiet_checks)) {
            EXPECT_THAT(staged, ::testing::Contains(m));
            EXPECT_TRUE(gives_check(pos, m));
        }
        for (const Move m : generated(pos, generate_captures)) staged.push_back(m);
        // Captures and quiet moves together have to give each move once: is_permutation() ignores
        // the order but notices a duplicate.
        EXPECT_TRUE(std::ranges::is_permutation(staged, generated(pos, generate_non_evasions)));
    });
}

} // namespace tessary::test
