/*
 * Builds the lookup tables behind distance() and the distance rings at compile time, the rings
 * from the finished distances.
 */
#include "board/bitboard.h"

namespace tessary {

#ifndef TESSARY_POPCNT
// With std::popcount, so many entries exceed Clang's limit on constant evaluation.
constexpr std::array<std::uint8_t, 1 << 16> PopCnt16 = table_of<1 << 16, unsigned>(
    [](unsigned bits) { return std::uint8_t(__builtin_popcount(bits)); });
#endif

constexpr Table<std::uint8_t, 64, 64> SquareDistance =
    table_by_two_squares([](Square a, Square b) { return std::uint8_t(king_steps(a, b)); });

constexpr Table<Bitboard, 64, 8> DistanceRingBB = table_by_square([](Square center) {
    std::array<Bitboard, 8> rings = {};
    // Distances run from 1 to 7, so the last ring stays empty. The centre is left out because its
    // distance 0 would index -1.
    for (const Square s : AllSquares)
        if (s != center) rings[SquareDistance[center][s] - 1] |= square_bb(s);
    return rings;
});

} // namespace tessary
