/*
 * Checks how FEN text is read, by writing the position out again and comparing. Incomplete or odd
 * text is completed or corrected, while a position that cannot be played is refused with a reason
 * and leaves the board and its history alone.
 */
#include "board/fen.h"

#include "support/boards.h"

namespace tessary::test {

// Missing fields get "- - 0 1", a side other than "w" is read as black, and a move number of 0
// becomes 1. The 300 comes back as 44, its remainder modulo 256.
TEST(Fen, IsReadLeniently) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {StartFen, StartFen},
        {"4k3/8/8/8/8/8/8/4K3 w", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"4k?3/8/8/8/8/8/8/22K3 x - - 300 20", "4k3/8/8/8/8/8/8/4K3 b - - 44 20"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        // Castling: the rook's side decides, and a right needs its rook and its king at home.
        {"4k3/8/8/8/8/8/8/R3K3 w Kkq - 0 1", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1"},
        {"r6r/4k3/8/8/8/8/8/R3K2R w HBkq - 0 1", "r6r/4k3/8/8/8/8/8/R3K2R w K - 0 1"},
        // En passant: only on the right rank, behind a pawn, and with a pawn to capture.
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"},
        {"4k3/8/8/8/3pP3/8/8/4K3 w - e3 3 4", "4k3/8/8/8/3pP3/8/8/4K3 w - - 3 4"},
        {"4k3/8/8/8/2p1P3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/2p1P3/8/8/4K3 b - - 0 1"},
        {"4k3/8/8/8/3p4/8/8/4K3 b - e3 0 1", "4k3/8/8/8/3p4/8/8/4K3 b - - 0 1"}};
    for (const auto& [given, read] : cases) EXPECT_EQ(pos_fen(Board(given).pos), read);

    // In Chess960 mode the rights are written as the files of the rooks, in place of KQkq.
    EXPECT_THAT(pos_fen(Board(StartFen, "", true).pos), ::testing::HasSubstr(" w HAha - "));
}

TEST(Fen, UnplayablePositionsAreRefusedAndChangeNothing) {
    // "4k3n" fills eight files with 4 + 1 + 3, so its knight falls on a ninth. Two queens beside
    // eight pawns would need a promotion that no pawn is missing for.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "exactly one king"},
        {"4k3/8/8/8/8/8/8/3KK3 w", "exactly one king"},
        {"4k3n/8/8/8/8/8/8/4K3 w", "off the board"},
        {"4k3/8/8/8/8/8/8/4K3/Q7 w", "off the board"},
        {"k7/8n/8/8/8/8/8/4K3 w", "one square"},
        {"4k2P/8/8/8/8/8/8/4K3 w", "first or last rank"},
        {"4k3/8/8/8/8/8/8/p3K3 w", "first or last rank"},
        {"4k3/8/8/8/8/P7/PPPPPPPP/4K3 w", "more than 8 pawns"},
        {"4k3/8/8/8/8/8/PPPPPPPP/QQ2K3 w", "promoted"},
        {"4k3/8/8/8/NNNNNNNN/NNNNNNNN/NNNNNNNN/4K3 w", "too many"},
        {"4k3/8/8/8/8/8/8/3KR3 w", "not to move is in check"},
        {"8/8/8/8/8/8/8/3Kk3 w", "not to move is in check"}};

    // The knights go out and back so that the game has a repetition to lose; has_repeated() below
    // shows that a refused FEN keeps the history too.
    Board board(StartFen, "g1f3 g8f6 f3g1 f6g8");
    const std::string before = pos_fen(board.pos);
    for (const auto& [fen, reason] : cases) {
        EXPECT_THAT(std::string(board.set(fen, false).value_or("accepted")),
                    ::testing::HasSubstr(std::string(reason)))
            << fen;
        EXPECT_EQ(pos_fen(board.pos), before);
        EXPECT_TRUE(board.has_repeated());
    }
}

} // namespace tessary::test
