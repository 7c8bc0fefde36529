#include "board/see.h"

#include "board/psqt.h"
#include "support/boards.h"

namespace tessary::test {

TEST(StaticExchange, HoldsUpToTheExactValue) {
    constexpr Value P = PawnValueMg, N = KnightValueMg, R = RookValueMg, Q = QueenValueMg;
    const std::tuple<std::string_view, std::string_view, Value> cases[] = {
        {"4k3/8/2p5/3p4/8/8/3Q4/4K3 w", "d2d5", P - Q},
        {"4k3/8/2p5/3n4/4P3/8/8/4K3 w", "e4d5", N - P},
        {"4k3/8/2p5/3n4/4P3/5B2/8/4K3 w", "e4d5", N},  // A bishop behind the pawn.
        {"3rk3/8/8/3p4/8/8/3R4/3RK3 w", "d2d5", P},    // Doubled rooks.
        {"4k3/4n3/8/3p4/8/8/3R4/K3R3 w", "d2d5", P},   // The defender is pinned.
        {"4k3/4n3/8/3p4/8/8/3R4/K7 w", "d2d5", P - R}, // It is not.
        {"8/8/4k3/3p4/8/8/3R4/3RK3 w", "d2d5", P},     // The king may not take a guarded piece.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", P},
        {"4k3/8/2p5/8/8/2N5/8/4K3 w", "c3d5", -N},
        {"4k3/8/8/8/8/8/8/4K2R w K", "e1g1", 0}};
    for (const auto& [fen, text, value] : cases) {
        const Board board(fen);
        EXPECT_TRUE(see_test(board.pos, board.move(text), value)) << fen;
        EXPECT_FALSE(see_test(board.pos, board.move(text), value + 1)) << fen;
    }
}

} // namespace tessary::test
