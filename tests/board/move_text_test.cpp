/*
 * Checks the protocol's text for moves and scores in both castling modes.
 */
#include "board/move_text.h"

#include "support/boards.h"

namespace tessary::test {

TEST(MoveText, CastlingFollowsTheModeAndPromotionsIgnoreCase) {
    constexpr std::string_view Fen = "4k3/1P6/8/8/8/8/8/4K2R w K - 0 1";
    const Board standard(Fen), chess960(Fen, "", true);
    // Castling is stored as the king moving onto its own rook. Chess960 writes just that, e1h1,
    // while standard chess writes the king's real target, e1g1; each mode refuses the other's
    // text.
    constexpr Move Castling = make_move(E1, H1, MOVE_CASTLING);

    EXPECT_EQ(uci_to_move(standard.pos, "e1g1"), Castling);
    EXPECT_EQ(uci_to_move(standard.pos, "e1h1"), NO_MOVE);
    EXPECT_EQ(uci_to_move(chess960.pos, "e1h1"), Castling);
    EXPECT_EQ(uci_to_move(chess960.pos, "e1g1"), NO_MOVE);
    EXPECT_EQ(uci_to_move(standard.pos, "b7b8N"), make_promotion(B7, B8, KNIGHT));
    EXPECT_EQ(uci_to_move(standard.pos, "b7b8"), NO_MOVE);
}

TEST(MoveText, Scores) {
    // Mates are given in plies but written in moves: 3 plies are 2 moves.
    const std::pair<Value, std::string_view> cases[] = {
        {248, "cp 100"},          {-1, "cp 0"},           {MaxNonMateValue, "cp 12851"},
        {mate_in(1), "mate 1"},   {mate_in(3), "mate 2"}, {TablebaseWinValue, "mate 64"},
        {mated_in(2), "mate -1"}, {mated_in(0), "mate 0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(uci_value(value), text);
}

} // namespace tessary::test
