// The bitbase is solved backwards, for all 64 squares of the white king at a time: a set of
// positions is a bitboard of white king squares for each square of the black king.
#include "eval/bitbase.h"

#include "board/attacks.h"

namespace tessary {
namespace {

using PositionSet = std::array<Bitboard, 64>;

// By side to move: the positions that white wins, with the pawn on one particular square.
using Wins = std::array<PositionSet, 2>;

// By the pawn's distance from the seventh rank, and its file.
using Bitbase = Table<Wins, 6, 4>;

const Wins& wins_with(const Bitbase& bitbase, Square pawn) {
    return bitbase[RANK_7 - rank_of(pawn)][file_of(pawn)];
}

PositionSet legal_positions(Square pawn, Color side_to_move) {
    return table_by_square([&](Square black_king) {
        const bool in_check = contains(pawn_attacks(WHITE, pawn), black_king);
        if (black_king == pawn || (side_to_move == WHITE && in_check)) return Bitboard(0);
        return ~(king_attacks(black_king) | square_bb(black_king) | square_bb(pawn));
    });
}

// Where a pawn move wins: it queens safely, or it reaches a position that is already known to win.
Bitboard wins_by_push(const Bitbase& bitbase, Square pawn, Square black_king) {
    const Square ahead = pawn + NORTH;
    if (rank_of(pawn) == RANK_7)
        return distance(black_king, ahead) > 1 ? ~square_bb(ahead) : king_attacks(ahead);

    Bitboard wins = wins_with(bitbase, ahead)[BLACK][black_king];
    if (rank_of(pawn) == RANK_2 && black_king != ahead)
        wins |= wins_with(bitbase, ahead + NORTH)[BLACK][black_king] & ~square_bb(ahead);
    return wins;
}

// Where black has a move, but none that takes the pawn or leaves white's winning positions.
Bitboard black_is_lost(const PositionSet& legal, const PositionSet& wins, Square pawn,
                       Square black_king) {
    Bitboard can_move = 0, can_escape = 0;
    for (const Square to : SquaresOf(king_attacks(black_king))) {
        can_move |= legal[to];
        can_escape |= to == pawn ? ~king_attacks(pawn) : legal[to] & ~wins[to];
    }
    return can_move & ~can_escape;
}

Wins solve(const Bitbase& bitbase, Square pawn) {
    const Wins legal = {legal_positions(pawn, WHITE), legal_positions(pawn, BLACK)};
    const PositionSet pushes =
        table_by_square([&](Square king) { return wins_by_push(bitbase, pawn, king); });

    Wins wins = {}, before;
    do {
        before = wins;
        for (const Square king : AllSquares)
            wins[WHITE][king] =
                legal[WHITE][king] & (pushes[king] | king_attacks_of(wins[BLACK][king]));
        for (const Square king : AllSquares)
            wins[BLACK][king] =
                legal[BLACK][king] & black_is_lost(legal[WHITE], wins[WHITE], pawn, king);
    } while (wins != before);
    return wins;
}

// A pawn only moves forward, so each of its squares needs just those ahead of it.
const Bitbase KPKBitbase = [] {
    Bitbase bitbase = {};
    for (Rank r = RANK_7; r >= RANK_2; --r)
        for (File f = FILE_A; f <= FILE_D; ++f)
            bitbase[RANK_7 - r][f] = solve(bitbase, make_square(f, r));
    return bitbase;
}();

} // namespace

bool bitbases_probe(Square white_king, Square pawn, Square black_king, Color side_to_move) {
    return contains(wins_with(KPKBitbase, pawn)[side_to_move][black_king], white_king);
}

} // namespace tessary
