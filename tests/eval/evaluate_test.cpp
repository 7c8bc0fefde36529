/*
 * Checks the evaluation against results worked out by hand, against itself with the colours
 * exchanged, and against figures read from a file. An Evaluator owns the hash tables that
 * evaluate() takes, so a test can call it with a position alone. The endgame and random-game tests
 * pass their positions through mirrored_fen() and expect the same value for the twin, since scores
 * are seen from the side to move and that side is exchanged too.
 */
#include "eval/evaluate.h"

#include <set>

#include "support/boards.h"
#include "support/files.h"

namespace tessary::test {
namespace {

// The tables live as long as the object, so later positions are evaluated with tables that earlier
// ones have used. A const Evaluator can still pass them on as modifiable, because unique_ptr does
// not extend its constness to what it points to.
struct Evaluator {
    Value operator()(const Position& pos) const { return evaluate(pos, *material, *pawns); }

    std::unique_ptr<MaterialHashTable> material = std::make_unique<MaterialHashTable>();
    std::unique_ptr<PawnHashTable> pawns = std::make_unique<PawnHashTable>();
};

// The same position with the colours exchanged. The en-passant square is dropped.
std::string mirrored_fen(const Position& pos) {
    // Each piece changes colour and rank but keeps its file: a white pawn on e4 becomes a black
    // pawn on e5.
    std::vector<PlacedPiece> pieces;
    for (const Square s : SquaresOf(pos.pieces()))
        pieces.push_back({PieceToChar[~pos.piece_on(s)], flip_rank(s)});

    const std::string fen = pos_fen(pos);
    std::string castling(split(fen)[2]);
    // Swapping the case hands the rights to the other colour: "Kq" becomes "kQ". A "-" stays as it
    // is.
    for (char& c : castling) c = char(std::islower(c) ? std::toupper(c) : std::tolower(c));
    return fen_of(pieces, ~pos.side_to_move) + ' ' + castling;
}

struct Ending {
    std::string_view fen; // White is the strong side.
    EndgameFunction function;
    int result;  // Of the function, worked out by hand from its rules.
    Value value; // Of the whole evaluation.
};

// In the Evaluate rows the function's result is the whole evaluation, and it is negative when the
// weaker side is to move, as in the second KBNK row. In the Scale rows the result is a factor that
// does not change sign with the side to move; where it is 0, the evaluation still comes to 20.
constexpr Ending Endings[] = {{"4k3/8/4K3/4P3/8/8/8/8 w", EvaluateKPK, 10252, 10252},
                              {"k7/8/8/8/8/PK6/8/8 w", EvaluateKPK, 0, 0},
                              {"4k3/8/8/8/8/8/8/1NN1K3 w", EvaluateKNNK, 0, 0},
                              {"8/8/8/8/7N/B7/2K5/k7 w", EvaluateKBNK, 10300, 10300},
                              {"8/8/8/8/B6N/8/2K5/k7 b", EvaluateKBNK, -10230, -10230},
                              {"7R/8/8/4k3/4p3/8/8/4K3 w", EvaluateKRKP, 1368, 1368},
                              {"K6R/8/8/8/8/3kp3/8/8 w", EvaluateKRKP, 40, 40},
                              {"4k3/8/8/8/2b5/8/8/R3K3 w", EvaluateKRKB, 70, 70},
                              {"4k3/8/8/8/2n5/8/8/R3K3 w", EvaluateKRKN, 130, 130},
                              {"7K/7Q/8/8/8/8/2p5/1k6 w", EvaluateKQKP, 10, 10},
                              {"7K/7Q/8/8/8/8/3p4/2k5 w", EvaluateKQKP, 2410, 2410},
                              {"4k3/7r/4K3/8/8/8/8/Q7 w", EvaluateKQKR, 1447, 1447},
                              {"4k3/8/4K3/8/8/8/8/R7 w", EvaluateKXK, 11455, 11455},
                              {"k7/2Q5/8/8/8/8/8/4K3 b", EvaluateKXK, 0, 0},
                              {"7k/7P/8/8/8/8/8/N3K3 b", ScaleKNPK, 0, 20},
                              {"8/7k/8/8/8/4P3/8/N1b1K3 w", ScaleKNPKB, ScaleNone, 20},
                              {"8/1b5k/8/8/8/4P3/8/N3K3 w", ScaleKNPKB, 4, 20},
                              {"4k3/8/r7/8/4P3/2K5/8/4R3 w", ScaleKRPKR, 0, 20},
                              {"8/4P3/2K5/8/8/7k/r7/4R3 b", ScaleKRPKR, 124, -2337},
                              {"r7/8/4k3/8/4P3/3K4/8/4R3 w", ScaleKRPKR, 10, 28},
                              {"4k3/8/8/P7/3b4/8/8/1R2K3 w", ScaleKRPKB, 48, 542},
                              {"1k6/8/8/P7/3b4/8/8/2R1K3 w", ScaleKRPKB, 24, 250},
                              {"7k/1b6/8/8/3P4/8/8/2B1K3 w", ScaleKBPKB, 0, 20},
                              {"n7/3k4/8/8/3P4/8/8/2B1K3 w", ScaleKBPKN, 0, 20},
                              {"8/8/b7/3k4/3P4/2P5/8/2B1K3 w", ScaleKBPPKB, 0, 20},
                              {"r7/6k1/6p1/8/5PP1/8/8/1R2K3 w", ScaleKRPPKRP, 14, 45},
                              {"k7/8/8/P7/P7/8/8/2B1K3 w", ScaleKBPsK, 0, 20},
                              {"6k1/5p2/4r3/8/8/8/Q7/K7 w", ScaleKQKRPs, 0, 20},
                              {"8/1k6/8/8/8/P7/P7/4K3 w", ScaleKPsK, 0, 20},
                              {"8/2k5/8/8/8/P7/P7/4K3 w", ScaleKPsK, ScaleNone, 91},
                              {"k7/7p/8/P7/1K6/8/8/8 w", ScaleKPKP, 0, 20}};

} // namespace

TEST(Evaluation, EveryEndgameFunctionIsChosenAndGivesItsResult) {
    const Evaluator value_of;
    std::set<EndgameFunction> reached;
    for (const auto& [fen, function, result, value] : Endings) {
        const Board board(fen), mirrored(mirrored_fen(board.pos));
        // White is the strong side in the table and Black in the mirrored twin, and both must give
        // the same figures.
        for (const auto& [pos, strong] : {std::pair(&board.pos, WHITE), {&mirrored.pos, BLACK}}) {
            SCOPED_TRACE(pos_fen(*pos));
            const MaterialHashEntry entry = analyse_material(*pos);
            // An index of 0 means that there is no such function. An evaluation function takes
            // precedence; without one, the scaling function of the strong side is looked up.
            EXPECT_EQ(endgame_funcs[entry.eval_func ? entry.eval_func : entry.scale_func[strong]],
                      function);
            EXPECT_EQ(function(*pos, strong), result);
            EXPECT_EQ(value_of(*pos), value);
        }
        reached.insert(function);
    }
    // Entry 0 stands for "none" and is never reached, hence the -1. A new endgame function without
    // a row in the table makes this fail.
    EXPECT_EQ(reached.size(), endgame_funcs.size() - 1);
}

TEST(Evaluation, CorneredBishopCountsOnlyInChess960) {
    // The bishop on a1 is shut in by a pawn on b2. The penalty is 200 with b3 occupied as well,
    // 100 with c3 occupied and 50 with both free; in the last case b2 is empty and there is none.
    const std::pair<std::string_view, Value> cases[] = {
        {"rnbqkb1r/pppppppp/8/8/8/1P6/1PPPPPPP/B1RQKBNR w", 200},
        {"rnbqkb1r/pppppppp/8/8/8/2P5/1PPPPPPP/B1RQKBNR w", 100},
        {"rnbqkb1r/pppppppp/8/8/8/8/PPPPPPPP/B1RQKBNR w", 50},
        {"rnbqkb1r/pppppppp/8/8/8/1P6/P1PPPPPP/B1RQKBNR w", 0}};
    const Evaluator value_of;
    // Both evaluations are of the same placement, so the terms they share cancel out and the
    // penalty alone remains.
    for (const auto& [fen, penalty] : cases)
        EXPECT_EQ(value_of(Board(fen).pos) - value_of(Board(fen, "", true).pos), penalty) << fen;
}

TEST(Evaluation, TreatsBothColoursAlike) {
    const Evaluator value_of;
    // The two sides' terms cancel out in the starting position, which leaves the bonus for being
    // to move.
    EXPECT_EQ(value_of(Board(StartFen).pos), TempoBonus);

    Game mirrored;
    play_random_games(100, [&](const Position& pos) {
        // Positions with the king in check are passed over, so the comparison covers the others
        // alone.
        if (pos.checkers()) return;
        // A failed assertion returns from this lambda but does not stop the random games.
        ASSERT_EQ(mirrored.set(mirrored_fen(pos), pos.chess960), std::nullopt);
        EXPECT_EQ(value_of(pos), value_of(mirrored.position()));
    });
}

TEST(KnownFigures, Evaluations) {
    SKIP_WITHOUT(checks_dir);
    const Evaluator value_of;
    Game game;
    for (const auto& row : known_figures("evaluations.txt")) {
        // Each row holds a FEN and then its expected value. A FEN that is refused ends the test,
        // because the game would not hold the position to compare.
        ASSERT_EQ(game.set(row[0], false), std::nullopt) << row[0];
        EXPECT_EQ(value_of(game.position()), std::stoi(row[1])) << row[0];
    }
}

} // namespace tessary::test
