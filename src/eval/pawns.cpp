/*
 * Scores the pawn structure and fills a cache entry with values that depend on pawns alone. For
 * each side analyse_side builds a Pawn per pawn, sums the scores and gathers passed pawns, attack
 * spans and semi-open files. analyse_pawns then joins the two sides, so both must have run before
 * open files and complexity are counted.
 */
#include "eval/pawns.h"

namespace tessary {
namespace {

// By whether an enemy pawn stands ahead on the file.
constexpr PackedScore Isolated[2] = {S(45, 40), S(30, 27)};
constexpr PackedScore Backward[2] = {S(56, 33), S(41, 19)};

constexpr PackedScore UnsupportedPawnPenalty = S(17, 8);
constexpr PackedScore StackedPawnPenalty = S(18, 38);

// By relative rank.
constexpr PackedScore PawnLeverBonus[8] = {{}, {}, {}, {}, S(17, 16), S(33, 32)};
constexpr Value Seed[8] = {0, 8, 19, 13, 71, 94, 169, 324};

// An opposed pawn on the fourth rank (r = 3) with a phalanx and two supporters gets 13 + 58 / 2 =
// 42, halved to 21, raised by half to 31, and so S(31, 7). On the second rank r - 2 is negative,
// and so is the ending value. Seed[7] is read only as the step above a phalanx on the seventh.
constexpr PackedScore connected_bonus(bool opposed, bool phalanx, bool apex, Rank r) {
    Value v = Seed[r] + (phalanx ? (Seed[r + 1] - Seed[r]) / 2 : 0);
    if (opposed) v /= 2;
    if (apex) v += v / 2;
    return S(v, v * (r - 2) / 4);
}

// By opposed, side by side with another pawn, supported twice, and relative rank.
constexpr auto Connected = [] {
    Table<PackedScore, 2, 2, 2, 8> table = {};
    for (const bool opposed : {false, true})
        for (const bool phalanx : {false, true})
            for (const bool apex : {false, true})
                for (Rank r = RANK_2; r <= RANK_7; ++r)
                    table[opposed][phalanx][apex][r] = connected_bonus(opposed, phalanx, apex, r);
    return table;
}();

// One pawn, and the pawns around it.
template <Color Us>
struct Pawn {
    static constexpr Direction Up = up(Us);

    // It lags behind its neighbours, and cannot safely advance to the rank of the nearest.
    bool is_backward() const {
        if (lever || rank >= RANK_5) return false;
        // score() asks only when there are neighbours, so there is a rearmost pawn to find. A
        // stopper on the goal rank blocks or guards the way there, and one a rank higher on an
        // adjacent file attacks the goal square itself.
        const Bitboard goal = RankBB[rank_of(rearmost(Us, neighbours | stoppers))];
        return (goal | shift<Up>(goal & AdjacentFilesBB[file_of(s)])) & stoppers;
    }

    // Nothing stops it but pawns that it can exchange with enough support.
    bool is_passed() const {
        const Bitboard lever_push = theirs & pawn_attacks(Us, s + Up);
        // The equality fails for an enemy pawn ahead on the same file or too far off to be
        // exchanged. Of two own pawns on a file only the front one can pass.
        return stoppers == (lever | lever_push) && !(ours & ForwardBB[Us][s])
               && popcount(supporters) >= popcount(lever)
               && popcount(phalanx) >= popcount(lever_push);
    }

    PackedScore score() const {
        PackedScore sum = {};
        if (!neighbours)
            sum -= Isolated[opposed];
        else if (is_backward())
            sum -= Backward[opposed];
        else if (!supporters)
            sum -= UnsupportedPawnPenalty;

        if (phalanx | supporters)
            sum += Connected[opposed][phalanx != 0][more_than_one(supporters)][rank];
        if (contains(ours, s + Up)) sum -= StackedPawnPenalty;
        if (lever) sum += PawnLeverBonus[rank];
        return sum;
    }

    // Members are initialised in order of declaration, so these three must stay ahead of the ones
    // derived from them.
    const Square s;
    const Bitboard ours, theirs;

    const Rank rank = relative_rank(Us, s);
    const bool opposed = theirs & ForwardBB[Us][s];
    const Bitboard stoppers = theirs & PassedPawnMask[Us][s];
    const Bitboard lever = theirs & pawn_attacks(Us, s);
    const Bitboard neighbours = ours & AdjacentFilesBB[file_of(s)];
    // An enemy pawn on the square ahead would attack exactly the two squares beside this pawn.
    const Bitboard phalanx = ours & pawn_attacks(~Us, s + Up);
    const Bitboard supporters = ours & pawn_attacks(~Us, s);
};

template <Color Us>
PackedScore analyse_side(const Position& pos, PawnHashEntry& entry) {
    const Bitboard ours = pos.pieces(Us, PAWN), theirs = pos.pieces(~Us, PAWN);
    Bitboard passed = 0, span = 0;
    unsigned semiopen_files = 0xFF;
    PackedScore score = {};

    for (const Square s : SquaresOf(ours)) {
        const Pawn<Us> pawn{s, ours, theirs};
        score += pawn.score();
        if (pawn.is_passed()) passed |= square_bb(s);
        span |= PawnAttackSpan[Us][s];
        semiopen_files &= ~(1u << file_of(s));
    }

    entry.passed_pawns[Us] = passed;
    entry.pawn_attacks_span[Us] = span;
    // The entry may hold the shelter of another pawn structure. No king stands on NO_SQUARE, so
    // shelter_score has to compute it afresh.
    entry.king_squares[Us] = NO_SQUARE;
    entry.semiopen_files[Us] = semiopen_files;
    entry.pawns_on_squares[Us] = {popcount(ours & ~DarkSquares), popcount(ours & DarkSquares)};
    return score;
}

} // namespace

void analyse_pawns(const Position& pos, PawnHashEntry& entry) {
    entry.key = pos.state->pawn_key;
    entry.score = analyse_side<WHITE>(pos, entry) - analyse_side<BLACK>(pos, entry);
    entry.open_files = popcount(entry.semiopen_files[WHITE] & entry.semiopen_files[BLACK]);

    const Bitboard pawns = pos.pieces(PAWN);
    // Counts files where just one side has a pawn. With white pawns on a and b and black ones on b
    // and c that is two, and the complexity is 2 * 2 + 3 * 4 = 16.
    const int asymmetry = popcount(entry.semiopen_files[WHITE] ^ entry.semiopen_files[BLACK]);
    const bool both_flanks = (pawns & QueenSideBB) && (pawns & KingSideBB);
    entry.complexity = 2 * asymmetry + 3 * popcount(pawns) + 4 * both_flanks;
}

} // namespace tessary
