/*
 * Checks replacement, ageing and fill level of the transposition table. The fixture points the
 * global TT at clusters of its own, and its keys land in the first of them, where entries compete
 * for three places. Probing counts as use: it marks a found entry as belonging to the present
 * search.
 */
#include "search/tt.h"

#include <gmock/gmock.h>

namespace tessary::test {
namespace {

constexpr Move FirstMove = make_move(E2, E4), SecondMove = make_move(D2, D4);

class Transpositions : public ::testing::Test {
protected:
    Transpositions() {
        TT.table = clusters.data();
        TT.mask = clusters.size() - 1;
        TT.generation = 0;
    }
    // The clusters are destroyed right after this body, so the global must not keep pointing at
    // them.
    ~Transpositions() override { TT.table = nullptr; }

    // All in the first cluster.
    static Key key(int number) { return Key(number) << 48; }
    static bool holds(int number) { return tt_probe(key(number)).found; }

    static TTEntry& store(int number, Depth depth, Bound bound = LOWER_BOUND, Move m = NO_MOVE) {
        TTEntry& entry = *tt_probe(key(number)).entry;
        entry.save(key(number), 0, bound, depth, m, 0);
        return entry;
    }

    std::vector<TTCluster> clusters = std::vector<TTCluster>(512);
};

} // namespace

TEST_F(Transpositions, TheShallowestGoesFirstAndAgeCostsEightPlies) {
    TT.generation = 252; // It wraps round below.
    store(1, 10);
    store(2, 10);
    store(3, 10);
    TT.new_search();
    EXPECT_TRUE(holds(1)); // Which makes it young again.

    // Entries 2 and 3 now count as 10 - 8 = 2, while 1 is back at 10, so one of the aged pair has
    // to go.
    store(4, 3);
    EXPECT_FALSE(holds(2));
    // Entry 3 still counts as 2 and goes next, although entry 4 was stored with a depth of only 3.
    store(5, 3);
    EXPECT_TRUE(holds(1) && holds(4) && holds(5));
}

TEST_F(Transpositions, AMuchShallowerResultUpdatesOnlyTheMove) {
    const TTEntry& entry = store(1, 9, LOWER_BOUND, FirstMove);
    const auto content = [&] { return std::pair(int(entry.depth), entry.best_move()); };

    // Four plies short of 9 is too shallow to overwrite the depth, but the move is replaced.
    store(1, 5, UPPER_BOUND, SecondMove);
    EXPECT_EQ(content(), std::pair(9, SecondMove));
    // Three plies short is near enough to overwrite, and as no move is given, the old one stays.
    store(1, 6);
    EXPECT_EQ(content(), std::pair(6, SecondMove));
    // An exact bound overwrites even from five plies below.
    store(1, 1, EXACT_BOUND);
    EXPECT_EQ(content(), std::pair(1, SecondMove));
}

TEST_F(Transpositions, HashfullCountsOnlyEntriesInUseByThisSearch) {
    EXPECT_EQ(TT.hashfull(), 0);
    store(1, 1);
    store(2, 1);
    EXPECT_EQ(TT.hashfull(), 2);
    TT.new_search();
    EXPECT_EQ(TT.hashfull(), 0);
}

} // namespace tessary::test
