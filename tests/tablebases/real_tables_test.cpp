/*
 * Checks table probing against real Syzygy files. The fixture passes the configured folder to
 * TB_init before each test. The tests compare probes with listed figures and the pawn bitbase,
 * check the ranking of root moves, and finally probe randomly damaged copies, where values must
 * stay in range and the position must come back unchanged.
 */
#include "eval/endgame.h"
#include "support/boards.h"
#include "support/files.h"
#include "tablebases/probe.h"
#include "tablebases/registry.h"
#include "tablebases/root_ranking.h"

namespace tessary::test {
namespace {

class RealTables : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT(syzygy_dir);
        TB_init(syzygy_dir());
    }
    void TearDown() override { TB_init(""); }

    Game game;
    Position& pos = game.position();
    // The fixed seed gives the same damage and positions on each run.
    std::mt19937 random{11};
};

// Turns "KRvKN" into "KRkn", so that case marks the side; the name must contain a 'v'.
std::string letters_of(std::string name) {
    const std::size_t versus = name.find('v');
    for (char& c : std::span(name).subspan(versus)) c = char(std::tolower(c));
    return name.erase(versus, 1);
}

// Most of the changes fall on the headers, where they do the most harm.
std::string damaged(std::string file, std::mt19937& random) {
    if (random() % 4 == 0) return file.substr(0, 1 + random() % file.size());
    for (unsigned changes = 1 + random() % 8; changes > 0; --changes) {
        // The limit is 32 shifted by 0 to 13, so 32 to 262144 bytes, capped at the file size. An
        // empty file would make the modulo divide by zero.
        const std::size_t reach = std::min(file.size(), std::size_t(32) << random() % 14);
        file[random() % reach] = char(random());
    }
    return file;
}

} // namespace

TEST_F(RealTables, KnownFigures) {
    SKIP_WITHOUT(checks_dir);
    for (const auto& row : known_figures("tablebase.txt")) {
        SCOPED_TRACE(row[0]);
        ASSERT_EQ(game.set(row[0], false), std::nullopt);
        const Probe<Wdl> wdl = TB_probe_wdl(pos);
        const Probe<int> dtz = TB_probe_dtz(pos);
        EXPECT_FALSE(wdl.failed() || dtz.failed());
        EXPECT_EQ(wdl.value, std::stoi(row[1]));
        EXPECT_EQ(dtz.value, std::stoi(row[2]));
    }
}

TEST_F(RealTables, AgreeWithTheBitbaseEverywhere) {
    int positions = 0;
    for (const Square pawn : AllSquares)
        for (const Square ours : AllSquares)
            for (const Square theirs : AllSquares)
                for (const Color side : Colors) {
                    const std::string fen = fen_of({{'P', pawn}, {'K', ours}, {'k', theirs}}, side);
                    // Coinciding kings pass both comparisons and are left to game.set, which
                    // returns a value when it refuses a position.
                    if (pawn == ours || pawn == theirs || game.set(fen, false)) continue;
                    ++positions;
                    // Only White has a pawn, so any result but a draw is a White win whichever
                    // side moves, and the sign can be ignored.
                    ASSERT_EQ(lone_pawn_wins(pos, WHITE), TB_probe_wdl(pos).value != WDL_DRAW)
                        << fen;
                }
    EXPECT_EQ(positions, 331352);
}

TEST_F(RealTables, OnlyARealRepetitionMakesTheWinUrgent) {
    const auto best_rank = [](std::string_view moves) {
        Board board("8/8/8/4k3/8/8/8/R3K3 w - - 0 1", moves);
        const LegalMoves legal(board.pos);
        std::vector<ScoredMove> ranked(legal.begin(), legal.end());
        rank_root_moves(board, ranked, {6, 1, true});
        return ranked.front().value;
    };
    EXPECT_EQ(best_rank("a1a2 e5e6 a2a3 e6e7 a3b3 e7d7 b3b4 d7d6"), 1000);
    // Rook and king are back on a1 and e5 with White to move, so the starting position has
    // occurred twice; the longer line above repeats nothing.
    EXPECT_LT(best_rank("a1a2 e5e6 a2a1 e6e5"), 1000);
}

TEST_F(RealTables, NoDamageCrashesOrHangsAProbe) {
    int answered = 0, failed = 0;
    ::testing::internal::CaptureStdout();
    for (const std::string name :
         {"KRvK", "KPvK", "KBBvK", "KRvKN", "KQvKQ", "KPvKP", "KPPvK", "KRvKP"})
        for (int round = 0; round < 60; ++round) {
            const std::string file_name =
                concat(name, suffix_of(round % 2 ? WDL_TABLE : DTZ_TABLE));
            const TempFolder folder;
            folder.write(file_name, damaged(read_file(syzygy_dir() + '/' + file_name), random));
            // The damaged copy's folder is listed ahead of the intact one, which still holds the
            // other tables.
            TB_init(folder.path() + ';' + syzygy_dir());

            for (int probe = 0; probe < 40; ++probe) {
                scatter(game, letters_of(name), random);
                const std::string before = pos_fen(pos);
                ++(TB_probe_dtz(pos).failed() ? failed : answered);
                // The bound applies to failed probes too.
                EXPECT_LE(std::abs(TB_probe_wdl(pos).value), WDL_WIN);
                EXPECT_EQ(pos_fen(pos), before);
            }
        }
    ::testing::internal::GetCapturedStdout();

    // Both outcomes must be common, or the damage would not reach the decoder.
    EXPECT_GT(answered, 2000);
    EXPECT_GT(failed, 2000);
}

} // namespace tessary::test
