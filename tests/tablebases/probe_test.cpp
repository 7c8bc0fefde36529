/*
 * Checks the probing of result and distance tables and the ranking of root moves, using tiny
 * generated files. install() writes both files for some material and calls TB_init on the folder;
 * wdl() and dtz() then probe a position given as a FEN. The tables are global, so a test sees what
 * the last TB_init found, and faults in a file show up when it is first probed. Results are from
 * the view of the side to move.
 */
#include "tablebases/probe.h"

#include "support/boards.h"
#include "support/files.h"
#include "tablebases/registry.h"
#include "tablebases/root_ranking.h"
#include "tablebases/tiny_tables.h"

namespace tessary::test {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Nothing can be captured in these, now or after any move of the side to move.
constexpr std::string_view WhiteToMove = "7k/8/8/8/8/8/8/KNNN4 w",
                           BlackToMove = "7k/8/8/8/8/8/8/KNNN4 b";

class TinyTables : public ::testing::Test {
protected:
    // Runs while the folder still exists, as the members are destroyed after this body.
    ~TinyTables() override { TB_init(""); }

    // first is the result when the side named first is to move, and second the result when the
    // other side is.
    void install(const std::string& name, int first, int second,
                 const TinyDistances& distances = {}) {
        folder.write(name + ".rtbw", tiny_wdl_file(name, first, second));
        folder.write(name + ".rtbz", tiny_dtz_file(name, distances));
        TB_init(folder.path());
    }

    static Probe<Wdl> wdl(std::string_view fen) { return TB_probe_wdl(Board(fen).pos); }
    static Probe<int> dtz(std::string_view fen) { return TB_probe_dtz(Board(fen).pos); }

    TempFolder folder;
};

} // namespace

TEST_F(TinyTables, DistancesForEveryKindOfResult) {
    const std::tuple<Wdl, bool, int, int> cases[] = {
        // White's result, stored in plies, the distance read, and black's by a one-ply search.
        {WDL_WIN, false, 21, -22},
        {WDL_WIN, true, 11, -12},
        {WDL_LOSS, false, -41, 42},
        {WDL_LOSS, true, -21, 22},
        {WDL_CURSED_WIN, true, 161, -162},
        {WDL_BLESSED_LOSS, true, -181, 182},
        {WDL_DRAW, true, 0, 0}};
    for (const auto& [result, in_plies, white, black] : cases) {
        // The rows for a win fit a stored 10: counted in moves it gives 2 * 10 + 1 = 21 plies,
        // counted in plies 10 + 1 = 11. Black's distance is one ply longer, with the sign turned
        // round.
        install("KNNNvK", result, -result, {.in_plies = in_plies});
        EXPECT_EQ(wdl(WhiteToMove).value, result);
        EXPECT_EQ(dtz(WhiteToMove).value, white);
        EXPECT_EQ(dtz(BlackToMove).value, black);
        // The same position with the colours swapped must be read from the same table.
        EXPECT_EQ(dtz("knnn4/8/8/8/8/8/8/7K b").value, white);
    }
}

TEST_F(TinyTables, CapturesOverruleTheStoredValue) {
    install("KPPvK", WDL_CURSED_WIN, WDL_BLESSED_LOSS);
    install("KPPvKP", WDL_DRAW, WDL_DRAW);
    // Taking on d6, directly or en passant, leads to KPPvK, a cursed win for white that beats the
    // stored draw. The distance is 1 for the capture plus 100 for the cursed result.
    for (const auto fen : {"7k/8/3p4/4P3/8/8/P7/K7 w", "7k/8/8/3pP3/8/8/P7/K7 w - d6"}) {
        EXPECT_EQ(wdl(fen).success, PROBE_ZEROING) << fen;
        EXPECT_EQ(dtz(fen).value, 101) << fen;
    }

    // Without en passant this is stalemate; with it, the losing capture is forced.
    install("KPvKP", WDL_DRAW, WDL_DRAW);
    install("KQPvKP", WDL_WIN, WDL_LOSS);
    install("KQPPvKP", WDL_WIN, WDL_DRAW);
    EXPECT_EQ(wdl("k7/2Q5/8/8/3Pp3/4P3/8/7K b").value, WDL_DRAW);
    // Taking on d3 leads to KQPvKP, which white wins, and black has no other move, so the draw
    // stored in KQPPvKP does not count.
    EXPECT_EQ(wdl("k7/2Q5/8/8/3Pp3/4P3/8/7K b - d3").value, WDL_LOSS);

    // The table behind a capture is needed too.
    EXPECT_TRUE(wdl("7k/8/8/8/3p4/4P3/8/K7 w").failed());
}

TEST_F(TinyTables, SpoiledResultsRankBetweenWinAndDraw) {
    // The rank depends on distance and clock together. A win in 42 plies keeps 1000 while 42 + 57
    // = 99, but a clock of 58 makes it 1000 - 100 = 900. For a loss in 22 the distance counts
    // twice: 44 + 55 = 99 still gives -1000, while 44 + 56 = 100 gives -1000 + 22 + 56 = -922.
    const std::tuple<Wdl, std::string_view, int> cases[] = {
        {WDL_WIN, " - - 0 1", 1000},         {WDL_WIN, " - - 57 1", 1000},
        {WDL_WIN, " - - 58 1", 900},         {WDL_CURSED_WIN, " - - 0 1", 818},
        {WDL_LOSS, " - - 55 1", -1000},      {WDL_LOSS, " - - 56 1", -922},
        {WDL_BLESSED_LOSS, " - - 0 1", -838}};
    for (const auto& [result, clock, rank] : cases) {
        install("KNNNvK", -result, result);
        Board board(concat(BlackToMove, clock));
        std::array moves = {ScoredMove{board.move("h8h7"), 0}};
        const TablebaseLimits limits = rank_root_moves(board, moves, {6, 1, true});
        EXPECT_EQ(moves[0].value, rank) << result << clock;
        EXPECT_TRUE(limits.TB_RootInTB && limits.TB_Cardinality == 0);
    }

    // Ranks of 801 and -10 give 3 and -3, so even a faint advantage stays apart from a draw.
    for (const auto& [rank, value] :
         {std::pair(900, MaxNonMateValue), {850, 62}, {801, 3}, {-10, -3}})
        EXPECT_EQ(rank_to_value(rank, true), value);
    // With false, even this small negative rank counts as a loss in full.
    EXPECT_EQ(rank_to_value(-10, false), -MaxNonMateValue);
}

TEST_F(TinyTables, WithoutDistancesTheSearchGoesOnProbing) {
    install("KNNNvK", WDL_CURSED_WIN, WDL_BLESSED_LOSS);
    // The file must go before the first probe, since a file that is already mapped stays readable
    // after its removal.
    std::filesystem::remove(folder.path("KNNNvK.rtbz"));

    Board board(WhiteToMove);
    std::array moves = {ScoredMove{board.move("a1a2"), 0}};
    const TablebaseLimits limits = rank_root_moves(board, moves, {6, 4, true});
    // One less than the 900 of a win that has only just been spoiled, as the kind of result is
    // known but not the distance.
    EXPECT_EQ(moves[0].value, 899);
    EXPECT_TRUE(limits.TB_RootInTB);
    // The 6 pieces asked for come down to 5, the size of the only table, and the probe depth drops
    // from 4 to 0.
    EXPECT_EQ(limits.TB_Cardinality, 5);
    EXPECT_EQ(limits.TB_ProbeDepth, 0);
}

TEST_F(TinyTables, EveryTableLoadsAndTheDistanceCacheTurnsOver) {
    const std::vector<std::string> names = table_names();
    for (const std::string& name : names) {
        folder.write(name + ".rtbw", tiny_wdl_file(name, WDL_WIN, WDL_LOSS));
        folder.write(name + ".rtbz", tiny_dtz_file(name));
    }
    TB_init(folder.path());
    EXPECT_EQ(TB_MaxCardinality(), 6);

    const auto use = [&](int first, int count) {
        for (int i = first; i < first + count; ++i) {
            const Key key = TableSignature(names[i]).key2;
            EXPECT_TRUE(find_wdl_table(key) && find_dtz_table(key)) << names[i];
        }
    };
    use(0, 510);
    EXPECT_EQ(dtz(WhiteToMove).value, 21);

    // The new file shows only once 64 other tables have pushed the old one out.
    folder.write("KNNNvK.rtbz", tiny_dtz_file("KNNNvK", {.in_plies = true}));
    // KNNNvK and 63 others just fill the 64 places, so the old content is still there.
    use(200, 63);
    EXPECT_EQ(dtz(WhiteToMove).value, 21);
    // With 64 others used since the last probe, KNNNvK has lost its place and is read again from
    // the new file.
    use(300, 64);
    EXPECT_EQ(dtz(WhiteToMove).value, 11);
}

TEST_F(TinyTables, TheFirstDirectoryWinsWhateverItsLength) {
    const std::string deep = concat(std::string(200, 'a'), '/', std::string(200, 'b'));
    folder.write(deep + "/KNNNvK.rtbw", tiny_wdl_file("KNNNvK", WDL_WIN, WDL_LOSS));
    folder.write("KNNNvK.rtbw", tiny_wdl_file("KNNNvK", WDL_DRAW, WDL_DRAW));
    // The empty entries and the missing folder must be passed over, and the deep folder comes
    // before the one that stores a draw.
    TB_init(concat(";missing;;", folder.path(deep), ';', folder.path(), ';'));
    EXPECT_EQ(wdl(WhiteToMove).value, WDL_WIN);

    TB_init("<empty>");
    EXPECT_EQ(TB_MaxCardinality(), 0);
    EXPECT_TRUE(wdl(WhiteToMove).failed());
}

TEST_F(TinyTables, ADamagedFileIsReportedOnceAndItsProbesFail) {
    const std::string sound = tiny_wdl_file("KNNNvK", WDL_WIN, WDL_LOSS);
    // Works on a copy, so sound stays as it is and a case gets just one wrong byte.
    const auto with = [&](std::size_t offset, int byte) {
        return std::string(sound).replace(offset, 1, 1, char(byte));
    };
    const std::pair<std::string_view, std::string> cases[] = {{"magic", with(0, 0)},
                                                              {"one side only", with(4, 0)},
                                                              {"four files", with(4, 3)},
                                                              {"group order", with(5, 0x07)},
                                                              {"piece code", with(6, 0x67)},
                                                              {"other material", with(10, 0x23)},
                                                              {"cut short", sound.substr(0, 13)}};
    for (const auto& [fault, content] : cases) {
        folder.write("KNNNvK.rtbw", content);
        TB_init(folder.path());
        CaptureStderr();
        // Two probes but one message: the second has to fail without reporting the file again.
        EXPECT_TRUE(wdl(WhiteToMove).failed() && wdl(BlackToMove).failed()) << fault;
        EXPECT_EQ(GetCapturedStderr(), "Corrupted table.\n") << fault;
    }
}

TEST_F(TinyTables, ImpossibleContentsFailTheProbe) {
    // 3 is none of the five results, so the probe must fail instead of returning it.
    install("KNNNvK", 3, WDL_LOSS);
    EXPECT_TRUE(wdl(WhiteToMove).failed());

    // A win from which every move loses.
    install("KNNNvK", WDL_WIN, WDL_WIN);
    // Whatever black plays, white is then to move in a won position, so the one-ply search finds
    // no move that fits black's stored win.
    EXPECT_TRUE(dtz(BlackToMove).failed());

    // A file that leaves each side to the other.
    install("KPvKP", WDL_LOSS, WDL_LOSS, {.stored_side = 1});
    // Both sides have the same material, so a position after a move leads to the same file again,
    // and the probe has to give up.
    EXPECT_TRUE(dtz("7k/7p/8/8/8/8/P7/K7 w").failed());
}

TEST_F(TinyTables, AFileThatHasGoneOrIsEmpty) {
    install("KNNNvK", WDL_WIN, WDL_LOSS);
    folder.write("KNNNvK.rtbw", "");
    // The exit happens in a child process. In this process the table is still unopened when its
    // file is removed below.
    EXPECT_EXIT(wdl(WhiteToMove), ::testing::ExitedWithCode(1), "CreateFileMapping\\(\\) failed");

    std::filesystem::remove(folder.path("KNNNvK.rtbw"));
    CaptureStderr();
    EXPECT_TRUE(wdl(WhiteToMove).failed());
    EXPECT_EQ(GetCapturedStderr(), "Could not find KNNNvK.rtbw");
}

} // namespace tessary::test
