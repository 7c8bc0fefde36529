/*
 * Checks draws by repetition and by the fifty-move rule, and the playing of a game's moves. The
 * moves given to Board form the game; those played afterwards with do_move() stand for the search,
 * and the two count differently.
 */
#include "board/game.h"

#include "board/draw.h"
#include "support/boards.h"

namespace tessary::test {
namespace {

// Each round of four plies ends where it began, so shuffles(2) brings the first position onto the
// board three times.
std::string shuffles(int count) {
    std::string moves;
    while (count--) moves += "g1f3 g8f6 f3g1 f6g8 ";
    return moves;
}

bool is_draw_after(Board& board, std::string_view moves) {
    for (const std::string_view text : split(moves)) do_move(board.pos, board.move(text));
    return is_draw(board.pos);
}

} // namespace

// After one round, the position that g1f3 leads to has occurred once before, which is no draw;
// after two rounds it has occurred twice, and it is.
TEST(Game, AnEarlierPositionMustHaveOccurredTwiceToDraw) {
    const std::tuple<std::string, std::string_view, bool, bool> cases[] = {
        // The game, the search's moves, whether they draw, and whether the game has repeated.
        {"", "g1f3 g8f6 f3g1 f6g8", true, false},
        {"g1f3 g8f6 f3g1", "f6g8", false, false},
        {"g1f3 g8f6 b1c3 b8c6 a1b1 a8b8", "b1a1 b8a8", false, false},
        {shuffles(1), "g1f3", false, true},
        {shuffles(2), "g1f3", true, true},
        {shuffles(1) + "b1c3 b8c6", "c3b1 c6b8", true, true},
        {shuffles(2) + "e2e4 e7e5", "g1f3", false, false},
        // The repetition reaches back across a roll-over.
        {shuffles(23) + "e2e4 e7e5 " + shuffles(2), "g1f3", true, true}};
    for (const auto& [played, searched, drawn, repeated] : cases) {
        Board board(StartFen, played);
        EXPECT_EQ(board.has_repeated(), repeated) << played;
        EXPECT_EQ(is_draw_after(board, searched), drawn) << played << "| " << searched;
    }
}

TEST(Game, HasAnyLengthAndEndsAtTheFirstIllegalMove) {
    // 2501 rounds are 10004 plies or 5002 full moves, so the next move is number 5003.
    Board board(StartFen, shuffles(2501));
    EXPECT_EQ(pos_fen(board.pos), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 104 5003");
    EXPECT_EQ(board.pos.state->repetition_window, MaxRepetitionWindow);

    // e7e4 is illegal. The legal e7e5 behind it is not played either, and Black stays to move.
    EXPECT_EQ(pos_fen(Board(StartFen, "e2e4 e7e4 e7e5").pos),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
}

// A quiet move takes the clock from 99 to 100. a1a8 is mate and so no draw, a1h1 only checks, and
// b2b3 sets the clock back.
TEST(Game, MateOutranksTheFiftyMoveRule) {
    const std::pair<std::string_view, bool> cases[] = {
        {"a1b1", true}, {"a1a8", false}, {"a1h1", true}, {"b2b3", false}};
    for (const auto& [move, drawn] : cases) {
        Board board("7k/8/6K1/8/8/8/1P6/R7 w - - 99 80");
        EXPECT_EQ(is_draw_after(board, move), drawn) << move;
    }
}

} // namespace tessary::test
