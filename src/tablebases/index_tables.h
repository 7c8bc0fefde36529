// The ways in which the Syzygy format numbers squares, pairs of kings and sets of pawns.
#pragma once

#include "board/bitboard.h"

namespace tessary {

// [k][n]: the number of ways to choose k + 1 out of n.
inline constexpr auto binomial = table_of<5>([](int k) {
    return table_of<64>([k](int n) {
        int ways = 1;
        for (int i = 0; i <= k; ++i) ways = ways * (n - i) / (i + 1);
        return ways;
    });
});

// Tables without pawns. "The diagonal" is a1-h8.

constexpr Square flipdiag(Square s) { return make_square(rank_of(s), file_of(s)); }

// Positive above the diagonal, negative below it.
constexpr int offdiag(Square s) { return rank_of(s) - file_of(s); }

// The number of a square on the diagonal.
constexpr int diag(Square s) { return file_of(s); }

// The triangle into which the first piece is mirrored. The squares off the diagonal come first.
inline constexpr std::array TriangleSquares = {B1, C1, D1, C2, D2, D3, A1, B2, C3, D4};

// The number of a square of that triangle.
inline constexpr auto triangle = table_by_square(
    [](Square s) { return int(std::ranges::find(TriangleSquares, s) - TriangleSquares.begin()); });

// The number of a square below the diagonal, 0 to 27.
inline constexpr auto lower = table_by_square([](Square s) {
    return int(
        std::ranges::count_if(AllSquares, [s](Square t) { return t < s && offdiag(t) < 0; }));
});

// By the first king's triangle number and the second king's square. Placements with both kings on
// the diagonal take the last numbers.
inline constexpr auto KK_idx = [] {
    Table<std::int16_t, 10, 64> table = {};
    for (auto& row : table) row.fill(-1);

    std::int16_t next = 0;
    for (const bool both_on_diagonal : {false, true})
        for (const Square first : TriangleSquares)
            for (const Square second : AllSquares) {
                const bool mirrored_away = offdiag(first) == 0 && offdiag(second) > 0;
                if (king_steps(first, second) > 1 && !mirrored_away
                    && both_on_diagonal == (offdiag(first) == 0 && offdiag(second) == 0))
                    table[triangle[first]][second] = next++;
            }
    return table;
}();

// By LeadKind: the number of placements of the leading group.
inline constexpr std::array<int, 3> pivfac = {31332, 28056, 462};

// Tables with pawns.

// The leading pawn's number, 0 to 23: up the a-file, then up the b-file, and so on.
constexpr int flap(Square s) { return 6 * edge_distance(file_of(s)) + rank_of(s) - RANK_2; }
constexpr Square invflap(int number) { return make_square(number / 6, RANK_2 + number % 6); }

// The number of any other leading pawn, from 47 on a2 and 46 on h2 down to 0 on e7. For a leading
// pawn on the queen side it is also the number of squares left for the others.
constexpr int ptwist(Square s) { return 47 - 2 * flap(s) - (file_of(s) >= FILE_E); }

// The placements of the further pawns, summed over a range of the leading pawn's numbers.
constexpr int pawn_placements(int further_pawns, int first, int last) {
    int sum = 0;
    for (int number = first; number < last; ++number)
        sum += further_pawns == 0 ? 1 : binomial[further_pawns - 1][ptwist(invflap(number))];
    return sum;
}

// Both by the number of further leading pawns. The first index for each number of the leading
// pawn, and the number of indices for each of its files.
inline constexpr auto pawnidx = table_of<5>([](int k) {
    return table_of<24>([k](int number) { return pawn_placements(k, number / 6 * 6, number); });
});

inline constexpr auto pfactor = table_of<5>([](int k) {
    return table_of<4>([k](File f) { return pawn_placements(k, 6 * f, 6 * f + 6); });
});

} // namespace tessary
