/*
 * Checks the order and completeness of the moves that MovePicker hands out, and the sorting of
 * scored moves. The fixture owns a thread, sets up its position from a FEN, and lets a test fill
 * the killers, countermove and history. One of the picker_init functions must then run before
 * picked() collects the moves until NO_MOVE.
 */
#include "search/move_picker.h"

#include "support/boards.h"

namespace tessary::test {
namespace {

class Picker : public ::testing::Test {
protected:
    void set(std::string_view fen, bool chess960 = false) {
        pos.state = ss;
        ss[-1].moves_end = th->move_buffer.data();
        ASSERT_EQ(pos_set(pos, fen, chess960), std::nullopt);
    }

    std::vector<Move> picked(Move (MovePicker::*next)() = &MovePicker::next_move) {
        MovePicker picker(*th);
        std::vector<Move> moves;
        while (const Move m = (picker.*next)()) moves.push_back(m);
        EXPECT_EQ((picker.*next)(), NO_MOVE);
        return moves;
    }

    const std::unique_ptr<SearchThread> th = std::make_unique<SearchThread>();
    Position& pos = th->position;
    // Starts some way into the stack, so that entries such as ss[-1] exist.
    PlyState* const ss = &th->ply_states[SearchLookBack];
};

} // namespace

TEST_F(Picker, StagesComeInOrder) {
    set("7k/8/2p5/1p1r3p/8/2N3P1/8/K7 w");
    constexpr Move TableMove = make_move(A1, B2);
    ss->killers = {make_move(C3, E2), make_move(C3, B5)}; // The second is a capture here.
    // The ply before has no move yet, so the countermove is looked up under A1 and the piece
    // there.
    th->counter_moves[pos.piece_on(A1)][A1] = make_move(C3, D1);
    th->history[WHITE][from_to(make_move(A1, A2))] = 9;
    th->history[WHITE][from_to(make_move(C3, E4))] = 5;
    th->history[WHITE][from_to(make_move(G3, G4))] = -5;

    picker_init(*th, TableMove, 3);
    // The table's move leads, then come the winning capture, the killer, the countermove, and the
    // quiet moves by history from 9 down to -5. The pawn on c6 guards b5, so c3b5 loses material
    // and comes last, although it is also a killer.
    EXPECT_EQ(text_of(picked()), "a1b2 c3d5 c3e2 c3d1 a1a2 c3e4 c3b1 c3a2 c3a4 a1b1 g3g4 c3b5");
    picker_init_qs(pos, TableMove, QsNoChecksDepth);
    EXPECT_EQ(text_of(picked(&MovePicker::next_qs_move)), "a1b2 c3d5 c3b5");
    picker_init_probcut(pos, TableMove, 500);
    EXPECT_EQ(text_of(picked(&MovePicker::next_probcut_move)), "c3d5");

    // After a move to b5, only the recapture there is given, and even the table's move is dropped.
    ss[-1].current_move = make_move(B7, B5);
    picker_init_qs(pos, TableMove, QsRecapturesDepth);
    EXPECT_EQ(text_of(picked(&MovePicker::next_qs_move)), "c3b5");
}

// The table's move and the killers come from earlier positions of the game.
TEST_F(Picker, GivesEveryLegalMoveExactlyOnce) {
    std::mt19937 random(3);
    for (auto& row : th->history)
        for (std::int16_t& value : row) value = std::int16_t(int(random() % 21) - 10);

    std::vector<Move> recent = {NO_MOVE};
    // Draws from the last 99 moves at most, which may well be illegal in the position at hand.
    const auto any_recent = [&] {
        return recent.rbegin()[random() % std::min<std::size_t>(recent.size(), 99)];
    };
    play_random_games(50, [&](const Position& played) {
        set(pos_fen(played), played.chess960);
        const std::vector<Move> legal = generated(pos, generate_legal);
        for (const Move m : legal)
            if (kind_of(m) != MOVE_PROMOTION) recent.push_back(m);

        ss->killers = {any_recent(), any_recent()};
        // The same move in both slots could be given twice.
        if (ss->killers[1] == ss->killers[0]) ss->killers[1] = NO_MOVE;
        th->counter_moves[pos.piece_on(A1)][A1] = any_recent();
        picker_init(*th, any_recent(), Depth(1 + random() % 4));

        std::vector<Move> moves = picked();
        // The picker may give illegal moves, so these are taken out first. Duplicates stay in and
        // fail the comparison.
        std::erase_if(moves, [&](Move m) { return !is_legal(pos, m); });
        EXPECT_TRUE(std::ranges::is_permutation(moves, legal)) << text_of(moves);
    });
}

TEST(MoveOrder, SortingIsStableAtEveryLength) {
    std::mt19937 random(5);
    for (int length = 0; length <= MaxMoves; ++length) {
        std::vector<ScoredMove> moves;
        // There are only 41 different values, up to 100000 either way, so ties are frequent and 16
        // bits would not do.
        for (int i = 0; i < length; ++i)
            moves.push_back({Move(random() % 65536), (int(random() % 41) - 20) * 5000});
        std::vector<ScoredMove> expected = moves;
        std::ranges::stable_sort(expected, std::greater(), &ScoredMove::value);

        sort_moves(moves);
        EXPECT_TRUE(std::ranges::equal(moves, expected, {}, &ScoredMove::move, &ScoredMove::move))
            << length;
    }
}

} // namespace tessary::test
