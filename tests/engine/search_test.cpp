// Searches, and the hand-over between the command loop and the search threads.
#include "engine/engine.h"

namespace tessary::test {
namespace {

// MatchesRegex compares the whole line, so "bestmove (none)" does not pass, nor does a promotion
// such as "e7e8q".
constexpr auto LegalAnswer = "bestmove [a-h][1-8][a-h][1-8]( ponder [a-h][1-8][a-h][1-8])?";

// White has a single legal move.
const std::string ForcedMove = "position fen 7k/8/8/8/8/8/1r6/K6r w - - 0 1\n";

// The field of that name in the last "info" line.
std::int64_t last_figure(const Lines& lines, std::string_view name) {
    // Expects "bestmove" as the last line and the wanted "info" line just before it. In "info
    // depth 11" the name "depth" is word 1, so word 2 is returned. With fewer than two lines, or
    // without the name, at() throws.
    const auto words = split(lines.at(lines.size() - 2));
    return std::stoll(std::string(words.at(std::ranges::find(words, name) - words.begin() + 1)));
}

// Runs each test with one and with four search threads. search() stops reading at the first
// "bestmove", so a surplus answer surfaces in a later call or in TearDown().
class Searching : public ::testing::TestWithParam<int> {
protected:
    // No test may leave an answer unread.
    void TearDown() override { EXPECT_EQ(count_lines(engine.finish(), "bestmove"), 0); }

    // Waiting for the progress line proves that the search got that far. The round trip with "d"
    // then shows that the command loop still responds and that no answer has slipped out
    // meanwhile.
    void expect_no_answer_yet(const std::string& commands, std::string_view progress) {
        engine.send(commands);
        EXPECT_EQ(count_lines(engine.read_through(progress), "bestmove"), 0);
        EXPECT_EQ(count_lines(engine.ask("d"), "bestmove"), 0);
    }

    ReadyEngine engine{concat("setoption name Threads value ", GetParam())};
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Threads, Searching, ::testing::Values(1, 4),
                         ::testing::PrintToStringParamName());

TEST_P(Searching, EveryLimitEndsInOneAnswer) {
    for (const std::string limit :
         {"depth 9", "nodes 20000", "movetime 50", "wtime 500 btime 500 winc 5",
          "wtime -1 movestogo 1", "", "depth -1", "nodes 1"})
        EXPECT_THAT(engine.search("go " + limit).back(), MatchesRegex(LegalAnswer)) << limit;

    const Lines mate = engine.search("position fen 7k/8/5K2/8/8/8/8/R7 w - - 0 1\ngo mate 2");
    EXPECT_THAT(mate, Contains(HasSubstr(" score mate 2 ")));
    // The word "x" is no move and h2h4 is given twice; neither may disturb the restriction to
    // h2h4.
    EXPECT_THAT(engine.search("position startpos\ngo depth 5 searchmoves h2h4 x h2h4").back(),
                StartsWith("bestmove h2h4"));
}

TEST_P(Searching, ARootWithoutMoves) {
    // e2e5 is illegal in the starting position, so no root move is left, yet nobody is mated and
    // the score is 0. In the next position White really is checkmated, which gives "mate 0".
    EXPECT_THAT(engine.search("go depth 5 searchmoves e2e5"),
                ElementsAre("info depth 0 score cp 0", "bestmove (none)"));
    EXPECT_THAT(engine.search("position startpos moves f2f3 e7e5 g2g4 d8h4\ngo depth 5"),
                ElementsAre("info depth 0 score mate 0", "bestmove (none)"));

    // The mated position is still set. Even with nothing to search, an infinite search has to hold
    // its answer back until "stop".
    expect_no_answer_yet("go infinite", "info depth 0");
    EXPECT_THAT(engine.search("stop"), ElementsAre("bestmove (none)"));
}

TEST_P(Searching, InfiniteAnswersOnlyAfterStop) {
    // In mid-search, and after the last iteration.
    for (const std::string go : {"go infinite", "go infinite depth 5"}) {
        // With "depth 5" the search may have run out of work by now, but it still has to wait.
        expect_no_answer_yet(go, "info depth 5");
        EXPECT_THAT(engine.search("stop").back(), MatchesRegex(LegalAnswer));
    }
}

TEST_P(Searching, PonderingIgnoresTheClockUntilPonderhit) {
    for (const std::string ending : {"ponderhit", "stop"})
        for (const std::string& go :
             {std::string("position startpos\ngo ponder wtime 1 btime 1"),
              std::string("go ponder movetime 1"), std::string("go ponder depth 9"),
              ForcedMove + "go ponder wtime 2000000000"}) {
            // A search that heeded its 1 ms clock could hardly reach depth 9, so this line shows
            // that the limit is suspended while pondering.
            expect_no_answer_yet(go, "info depth 9");
            EXPECT_THAT(engine.search(ending).back(), MatchesRegex(LegalAnswer)) << go;
        }
}

TEST_P(Searching, PonderhitLetsALongerSearchGoOn) {
    const Lines lines = engine.search("go ponder depth 11\nponderhit");
    EXPECT_EQ(last_figure(lines, "depth"), 11);
}

TEST_P(Searching, CommandsThatNeedTheTablesEndAnEndlessSearch) {
    // The endless search has to be ended by the command itself: its one "bestmove" must arrive
    // before the "readyok" at which ask() stops reading.
    for (const std::string go : {"go infinite", "go ponder"})
        for (const std::string command : {"ucinewgame", "setoption name Clear Hash", "perft 1",
                                          "setoption name SyzygyPath value nowhere"})
            EXPECT_EQ(count_lines(engine.ask(go + '\n' + command), "bestmove"), 1) << command;

    // One answer for each of the two endless searches, cut short by the command that follows, and
    // one from the bench.
    EXPECT_EQ(count_lines(engine.ask("go infinite\ngo ponder\nbench 16 2 2 current"), "bestmove"),
              3);
}

TEST_P(Searching, ALimitedSearchIsWaitedFor) {
    // Unlike an endless search, one with a limit must not be cut short by "ucinewgame": depth 9
    // has to be completed first.
    const Lines lines = engine.ask("go depth 9\nucinewgame");
    EXPECT_EQ(last_figure(lines, "depth"), 9);
    EXPECT_THAT(lines.back(), MatchesRegex(LegalAnswer));
}

TEST_P(Searching, OtherCommandsLeaveASearchAlone) {
    engine.send("go infinite searchmoves a2a3 h2h3");
    Lines lines = engine.ask(ForcedMove
                             + "setoption name MultiPV value 2\nsetoption name Hash value 1\n"
                               "setoption name Threads value 3\nuci");
    EXPECT_EQ(count_lines(lines, "bestmove") + count_lines(lines, "info string"), 0);

    // The running search keeps the root moves and the single line it was started with. The new
    // position and options wait for the next search, where the king's capture a1b2 is the one
    // legal move.
    lines = engine.search("stop");
    EXPECT_THAT(lines, Each(Not(HasSubstr("multipv 2"))));
    EXPECT_THAT(lines.back(), MatchesRegex("bestmove (a2a3|h2h3).*"));
    EXPECT_THAT(engine.search("go depth 3").back(), StartsWith("bestmove a1b2"));
}

TEST_P(Searching, StopAndPonderhitMayComeAtAnyMoment) {
    // The second command may arrive before, during or after the end of the search. Each pair must
    // yield exactly one "bestmove"; a missing one would leave search() waiting, and an extra one
    // would be left over for TearDown().
    for (int round = 0; round < 100; ++round) {
        engine.search("go infinite\nstop");
        engine.search("go ponder depth 1\nponderhit");
        engine.search("go depth 1\nstop");
    }
}

TEST_P(Searching, TheFirstProbesLoadTheTablebases) {
    SKIP_WITHOUT(syzygy_dir);
    EXPECT_THAT(engine.ask("setoption name SyzygyPath value " + syzygy_dir()),
                ElementsAre("info string Found 35 tablebases."));

    // "d" loads and probes on the UCI thread at the same time.
    const Lines lines =
        engine.search("position fen 8/2k5/1r3p2/8/3N4/2P3K1/6R1/8 w - - 0 1\ngo depth 13\n"
                      "position fen 8/8/1r6/8/2k5/6K1/6R1/8 w - - 0 1\nd");
    EXPECT_THAT(lines, Contains(MatchesRegex("info .* tbhits [1-9].*")));
}

TEST(Search, BenchTotal) {
    Engine engine({.arguments = {"bench"}});
    EXPECT_EQ(count_lines(engine.finish(), "bestmove"), 37);
    // The total is exact, so a change to the search or the evaluation that alters the number of
    // nodes visited fails here.
    EXPECT_THAT(engine.errors(), HasSubstr("\nNodes searched  : 5478835\n"));
}

TEST(Search, ThreadsAndHashChangeBetweenSearches) {
    ReadyEngine engine;
    const auto nodes_with = [&](int threads, int hash) {
        return last_figure(
            engine.search(concat("setoption name Threads value ", threads,
                                 "\nsetoption name Hash value ", hash, "\nucinewgame\ngo depth 8")),
            "nodes");
    };
    // A single thread that starts from cleared tables should visit the same nodes each time.
    // Repeating this search after other thread counts and hash sizes reveals any state that
    // outlived the changes.
    const std::int64_t first = nodes_with(1, 16);
    for (const auto& [threads, hash] : {std::pair(4, 1), {2, 64}, {24, 2}})
        nodes_with(threads, hash);
    EXPECT_EQ(nodes_with(1, 16), first);
}

TEST(Search, TheSmallestLimitsStopAtOnceAndShowNoFalseMate) {
    ReadyEngine engine;
    engine.search("go depth 8");
    EXPECT_LT(last_figure(engine.search("go nodes 1"), "nodes"), 50);

    const Lines lines = engine.search("go nodes 1 movetime -1");
    EXPECT_THAT(lines.front(), StartsWith("info depth 0 seldepth 1 multipv 1 score cp 0 nodes "));
}

TEST(Search, QuitAndTheEndOfInputStillGetTheAnswer) {
    // In the last case "quit" comes while the search runs, and the "go depth 1" after it must get
    // no answer, so the total stays at one.
    for (const std::string commands :
         {"go infinite", "go ponder", "go depth 100\nquit\ngo depth 1"}) {
        ReadyEngine engine("setoption name Threads value 4");
        engine.send(commands);
        EXPECT_EQ(count_lines(engine.finish(), "bestmove"), 1) << commands;
    }
}

TEST(Search, OnTheCommandLineItRunsToItsEnd) {
    // No "stop" or "ponderhit" is sent here, so "infinite" and "ponder" must not keep the program
    // waiting once depth 7 is done.
    for (const std::string mode : {"", "infinite", "ponder"}) {
        const Lines lines = Engine({.arguments = {"go", mode, "depth", "7"}}).finish();
        EXPECT_EQ(last_figure(lines, "depth"), 7) << mode;
        EXPECT_THAT(lines.back(), MatchesRegex(LegalAnswer));
    }
}

} // namespace tessary::test
