// The commands that do not search.
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/engine.h"

namespace tessary::test {
namespace {

// The 5 is the length of "Fen: ". Without such a line the result is empty and the caller's
// comparison fails.
std::string fen_shown(Engine& engine) {
    for (const std::string& line : engine.ask("d"))
        if (line.starts_with("Fen: ")) return line.substr(5);
    return "";
}

// The name of the program under test tells which build it is, and so which tags its banner must
// carry.
std::string expected_tags() {
    if (program_name_has("engine32")) return "";
    if (program_name_has("bmi2")) return " 64 BMI2 NUMA";
    return program_name_has("popcnt") ? " 64 POPCNT NUMA" : " 64 NUMA";
}

// The first two fields of statm are the total and the resident size, both in pages. If the file
// cannot be read, the result is 0.
std::int64_t resident_mb(const Engine& engine) {
    std::int64_t mapped_pages = 0, resident_pages = 0;
    std::ifstream(concat("/proc/", engine.process_id(), "/statm")) >> mapped_pages
        >> resident_pages;
    // The product is taken before the shift: 65536 pages of 4096 bytes are 268435456 bytes, or 256
    // MiB.
    return resident_pages * sysconf(_SC_PAGESIZE) >> 20;
}

} // namespace

TEST(Commands, BannerAndOptionList) {
    Engine engine;
    const std::string name = "Tessary [0-9]{6}" + expected_tags();
    EXPECT_THAT(engine.read_through(""),
                ElementsAre(MatchesRegex(name + " by the Tessary developers")));
    // Changed first, so that the list below shows it prints defaults and not current values.
    engine.ask("setoption name Ponder value true");

    // The last two depend on the machine.
    Lines lines = engine.ask("uci");
    // The line is removed for the other builds only, so an engine32 that offered NUMA would fail.
    if (!program_name_has("engine32"))
        std::erase(lines, "option name NUMA type string default all");
    std::erase(lines, "option name LargePages type check default true");

    ASSERT_THAT(lines.front(), MatchesRegex("id name " + name));
    // The first line was matched by pattern above and is taken over as it is, since its digits are
    // not known here.
    const Lines expected = {lines.front(),
                            "id author the Tessary developers",
                            "",
                            "option name Debug Log File type string default <empty>",
                            "option name Contempt type spin default 0 min -100 max 100",
                            "option name Threads type spin default 1 min 1 max 128",
                            concat("option name Hash type spin default 16 min 1 max ",
                                   program_name_has("engine32") ? 2048 : 1048576),
                            "option name Clear Hash type button",
                            "option name Ponder type check default false",
                            "option name MultiPV type spin default 1 min 1 max 500",
                            "option name Skill Level type spin default 20 min 0 max 20",
                            "option name Move Overhead type spin default 30 min 0 max 5000",
                            "option name Minimum Thinking Time type spin default 20 min 0 max 5000",
                            "option name Slow Mover type spin default 89 min 10 max 1000",
                            "option name nodestime type spin default 0 min 0 max 10000",
                            "option name UCI_Chess960 type check default false",
                            "option name SyzygyPath type string default <empty>",
                            "option name SyzygyProbeDepth type spin default 1 min 1 max 100",
                            "option name Syzygy50MoveRule type check default true",
                            "option name SyzygyProbeLimit type spin default 6 min 0 max 6",
                            "uciok"};
    EXPECT_EQ(lines, expected);
}

TEST(Commands, MistakesAreReportedOrIgnored) {
    ReadyEngine engine;
    // Commands are case-sensitive, so "UCI" is unknown. The blank line is an empty command, hence
    // two spaces after the colon. "stop" and "ponderhit" without a search say nothing.
    EXPECT_THAT(engine.ask(" \tUCI  a b\r\n\nstop\nponderhit"),
                ElementsAre("Unknown command: UCI a b", "Unknown command:  "));

    // The first line works although its name is in lower case. 501 is above the maximum and "True"
    // is not "true", so both are dropped silently; the last two lines name no option and are
    // reported.
    engine.ask("setoption name multipv value 2\n"
               "setoption name MultiPV value 501\n"
               "setoption name UCI_Chess960 value True\n"
               "setoption name Nonsense value 1\n"
               "setoption Hash");
    EXPECT_EQ(engine.errors(), "No such option: Nonsense\nNo such option: \n");
    EXPECT_THAT(
        engine.search("position startpos\ngo depth 1"),
        ::testing::AllOf(Contains(HasSubstr("multipv 2")), Each(Not(HasSubstr("multipv 3")))));
    // Shows that "True" did not switch the mode, as the rights would then read HAha.
    EXPECT_THAT(fen_shown(engine), HasSubstr(" KQkq "));
}

TEST(Commands, TheDiagram) {
    ReadyEngine engine("position startpos moves e2e4 f7f5 d1h5");
    const Lines lines = engine.ask("d");
    // An empty line, 17 lines of board, another empty line, then FEN, key and checkers. With this
    // many pieces no tablebase lines follow.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[1], " +---+---+---+---+---+---+---+---+");
    EXPECT_EQ(lines[8], " |   |   |   |   |   | p |   | Q |");
    EXPECT_EQ(lines[19], "Fen: rnbqkbnr/ppppp1pp/8/5p1Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 1 2");
    EXPECT_THAT(lines[20], MatchesRegex("Key: [ 0-9A-F]{16}"));
    EXPECT_EQ(lines[21], "Checkers: h5 ");
}

TEST(Commands, ABadPositionLeavesThePreviousOne) {
    std::string long_game = "position startpos moves";
    // 1000 rounds are 4000 plies, so the e2e4 after them is White's move number 2001, the number
    // expected at the end.
    for (int i = 0; i < 1000; ++i) long_game += " g1f3 g8f6 f3g1 f6g8";
    ReadyEngine engine(long_game + " e2e4");

    // The first command has no FEN at all, the second lacks a king; its a1a2 must not be played on
    // the old position either.
    for (const std::string command : {"position fen", "position fen 8/8/8/8/8/8/8/K7 w moves a1a2"})
        EXPECT_THAT(engine.ask(command), ElementsAre(StartsWith("info string Invalid position: ")));
    // Neither "startpos" nor "fen": the command is ignored without a message, and its e7e5, legal
    // in the current position, is not played.
    EXPECT_THAT(engine.ask("position nowhere moves e7e5"), IsEmpty());
    EXPECT_EQ(fen_shown(engine), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 2001");
}

TEST(Commands, PerftAnswersWithoutFurtherInput) {
    ReadyEngine engine;
    // Nothing is sent after this, so an answer held back until more input came would not arrive.
    engine.send("perft 3");
    const Lines lines = engine.read_through("g1h3");
    // The start position has 20 moves, one line for each, and g1h3 is the last.
    EXPECT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), "a2a3: 380");

    // Even at depth 0 the root moves are listed, with one leaf each.
    EXPECT_THAT(engine.ask("perft 0"), Each(::testing::EndsWith(": 1")));
    EXPECT_THAT(engine.errors(), HasSubstr("\nNodes searched  : 8902\n"));
}

TEST(Commands, BenchRefusesBadArgumentsAndSkipsBadLines) {
    ReadyEngine engine;
    // A hash size below and one above the range, one thread more than the 128 allowed, and a depth
    // that is too large: each gives one message among the errors and nothing on the output.
    EXPECT_THAT(engine.ask("bench 0\nbench 99999999999\nbench 16 129\nperft 101"), IsEmpty());
    EXPECT_THAT(engine.errors(), MatchesRegex("(Invalid [^\n]*\n){4}"));

    const TempFolder folder;
    // Four lines, of which two count: the empty one is passed over, and the one without kings is
    // reported. The first ends in a carriage return, which has to do no harm.
    folder.write("positions", "7k/8/8/8/8/8/8/K7 w\r\n\n8/8/8/8/8/8/8/K7 w\n7k/8/8/8/8/8/P7/K7 w");
    engine.ask(concat("bench 16 1 1 ", folder.path("positions"), " perft\nbench 16 1 1 missing"));
    // The four messages from above are still included, and the bad line adds the fifth. The 7
    // nodes are 3 king moves on the bare board, then 2 king and 2 pawn moves with the pawn on a2.
    EXPECT_THAT(engine.errors(),
                MatchesRegex("(Invalid [^\n]*\n){5}\nPosition: 1/2\n\nPosition: 2/2\n"
                             ".*Nodes searched  : 7\n.*Unable to open file missing\n"));
}

TEST(Commands, LargePagesSayWhetherTheyWorked) {
    ReadyEngine engine;
    // The option is hidden where large pages cannot be enabled, and then there is nothing to test.
    if (count_lines(engine.ask("uci"), "option name LargePages") == 0)
        GTEST_SKIP() << "not offered";

    // A message is due for the first change only; asking again for the same size, or switching
    // large pages off, has to stay silent.
    EXPECT_THAT(engine.ask("setoption name Hash value 1"), ElementsAre(HasSubstr("large pages")));
    EXPECT_THAT(engine.ask("setoption name Hash value 1"), IsEmpty());
    EXPECT_THAT(engine.ask("setoption name LargePages value false"), IsEmpty());
}

// A table that is merely reserved does not count as resident, because the system supplies pages
// when they are first touched. The size is reached only if the clearing has written to the whole
// table, with either kind of page.
TEST(Commands, ANewTableIsInMemoryBeforeReadyok) {
    for (const std::string large_pages : {"true", "false"}) {
        const ReadyEngine engine("setoption name LargePages value " + large_pages
                                 + "\nsetoption name Hash value 256\nucinewgame");
        EXPECT_GE(resident_mb(engine), 256) << "LargePages " << large_pages;
    }
}

TEST(Commands, WhatCannotBeAllocatedEndsTheProgram) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need all the address space";
#endif
    if (engine_command.size() > 1) GTEST_SKIP() << "the limit would hit the emulator";

    // 2048 is also the largest hash size engine32 accepts, so the same command suits every build.
    for (const auto& [option, message] :
         {std::pair("Hash value 2048", "Failed to allocate 2048MB for transposition table.\n"),
          {"Threads value 128", "Failed to [^\n]*search thread[^\n]*\n"}}) {
        Engine engine({.in_child = [] {
            // 200 << 20 is 200 MiB of address space, too little for the table or for 128 threads.
            // The limit is set in the child, so the test program keeps its own.
            constexpr rlimit Limit = {200 << 20, 200 << 20};
            setrlimit(RLIMIT_AS, &Limit);
        }});
        // "setoption" only records the wish. The allocation is tried on "isready", so the failure
        // has to come before "readyok".
        engine.send(concat("setoption name ", option, "\nisready"));
        EXPECT_THAT(engine.finish(1), Not(Contains("readyok")));
        EXPECT_THAT(engine.errors(), MatchesRegex(message));
    }
}

// Each row holds a FEN, the mode, the depth and the expected number of leaves.
TEST(KnownFigures, Perft) {
    SKIP_WITHOUT(checks_dir);
    ReadyEngine engine;
    for (const auto& row : known_figures("perft.txt")) {
        std::int64_t leaves = 0;
        // The mode goes first because "position" reads it when it interprets the castling rights.
        // Each answer line, such as "a2a3: 380", adds the number after its colon.
        for (const std::string& line : engine.ask(concat(
                 "setoption name UCI_Chess960 value ", row[1] == "chess960" ? "true" : "false",
                 "\nposition fen ", row[0], "\nperft ", row[2])))
            leaves += std::stoll(line.substr(line.find(':') + 1));
        EXPECT_EQ(leaves, std::stoll(row[3])) << row[0];
    }
}

} // namespace tessary::test
