/*
 * Plays random games and compares what do_move(), undo_move() and the null move maintain step by
 * step with a position set up afresh from its FEN. It also checks that moves taken from other
 * positions are accepted exactly when the generator would produce them.
 */
#include "board/make_move.h"

#include <set>

#include "support/boards.h"

namespace tessary::test {
namespace {

// Holds what follows from the position alone. Fields that depend on the game's history are left
// out, since a position made from a FEN has none.
auto derived_state(const PlyState& st) {
    return std::tuple(st.position_key, st.pawn_key, st.material_key, st.psq_score.mg(),
                      st.psq_score.eg(), st.non_pawn_material, st.checkers, st.king_blockers,
                      st.king_pinners, st.checking_squares, st.discovered_check_candidates,
                      st.enemy_king_square);
}

void expect_same_as_set_up_afresh(const Position& pos) {
    PlyState state = {};
    Position fresh;
    fresh.state = &state;
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(pos_set(fresh, pos_fen(pos), pos.chess960), std::nullopt);

    EXPECT_EQ(derived_state(*pos.state), derived_state(state));
    EXPECT_EQ(pos.type_bitboards, fresh.type_bitboards);
    EXPECT_EQ(pos.color_bitboards, fresh.color_bitboards);
    for (const Color c : Colors)
        for (const PieceType pt : PieceTypes) {
            Bitboard listed = 0;
            // With XOR a square listed twice cancels out and shows up as a difference, where OR
            // would hide it.
            for (const Square s : pos.squares(c, pt)) listed ^= square_bb(s);
            EXPECT_EQ(listed, fresh.pieces(c, pt));
            EXPECT_EQ(pos.count(c, pt), fresh.count(c, pt));
        }
}

} // namespace

TEST(RandomGames, IncrementalStateMatchesAFreshPosition) {
    play_random_games(100, [](Position& pos) {
        const std::string before = pos_fen(pos);
        for (const Move m : generated(pos, generate_legal)) {
            // Has to be asked before the move is made. do_move() gets the answer, and the check
            // below compares it with attacks worked out from the board.
            const bool promised = gives_check(pos, m);
            do_move(pos, m, promised);
            EXPECT_EQ(promised, checkers_of(pos, pos.side_to_move) != 0) << uci_move(m, true);
            EXPECT_EQ(checkers_of(pos, ~pos.side_to_move), 0u) << uci_move(m, true);
            undo_move(pos, m);
        }
        // Passing while in check would leave the king to be captured, so no null move is tried
        // there.
        if (!pos.checkers()) {
            do_null_move(pos);
            expect_same_as_set_up_afresh(pos);
            undo_null_move(pos);
        }
        // Every legal move has been made and taken back by now, so a difference here or below
        // comes from an undo.
        EXPECT_EQ(pos_fen(pos), before);
        expect_same_as_set_up_afresh(pos);
    });
}

// Every move ever generated is offered to every later position, as the hash table might.
TEST(RandomGames, ForeignMovesAreJudgedAsTheGeneratorsWould) {
    // Grows through all the games. The two special moves are in it from the start and have to be
    // rejected everywhere.
    std::set<Move> seen = {NO_MOVE, NULL_MOVE};
    play_random_games(50, [&](const Position& pos) {
        for (const Move m : generated(pos, generate_pseudo_legal)) seen.insert(m);

        std::vector<Move> accepted, legal = generated(pos, generate_legal);
        for (const Move m : seen)
            if (is_pseudo_legal(pos, m) && is_legal(pos, m)) accepted.push_back(m);
        // A std::set is walked in ascending order, so accepted is sorted already and only legal
        // needs it.
        std::ranges::sort(legal);
        EXPECT_EQ(accepted, legal);
    });
}

// The capture removes A5 from the list and the undo puts it at the end, so the order may differ
// from before; no code may rely on it across a move. The node count is not taken back.
TEST(MakeMove, TakingBackACaptureAppendsTheVictimToItsList) {
    Board board("4k3/8/8/n1n4n/8/8/8/R3K3 w - - 0 1");
    const Move capture = board.move("a1a5");
    do_move(board.pos, capture);
    undo_move(board.pos, capture);

    const PieceList knights = board.pos.squares(BLACK, KNIGHT);
    EXPECT_EQ(std::tuple(knights[0], knights[1], knights[2]), std::tuple(H5, C5, A5));
    EXPECT_EQ(board.pos.nodes, 1u);
}

} // namespace tessary::test
