// Sets of squares, and the geometry of the empty board.
#pragma once

#include <bit>
#include <cassert>
#include <iterator>

#include "board/types.h"
#include "platform/build.h"

namespace tessary {

inline constexpr auto SquareBB = table_by_square([](Square s) { return Bitboard(1) << s; });
inline constexpr auto FileBB =
    table_of<8>([](File f) { return Bitboard(0x0101010101010101) << f; });
inline constexpr auto RankBB = table_of<8>([](Rank r) { return Bitboard(0xFF) << 8 * r; });

inline constexpr Bitboard DarkSquares = 0xAA55AA55AA55AA55;
inline constexpr Bitboard BackRanksBB = RankBB[RANK_1] | RankBB[RANK_8];
inline constexpr Bitboard QueenSideBB = 0x0F0F0F0F0F0F0F0F;
inline constexpr Bitboard CenterFilesBB = QueenSideBB << 2;
inline constexpr Bitboard KingSideBB = ~QueenSideBB;

constexpr Bitboard square_bb(Square s) { return Is64Bit ? Bitboard(1) << s : SquareBB[s]; }
constexpr bool contains(Bitboard b, Square s) { return Is64Bit ? b >> s & 1 : b & SquareBB[s]; }
constexpr bool more_than_one(Bitboard b) { return b & (b - 1); }

// The ranks from first to last, as the given colour counts them.
constexpr Bitboard relative_ranks(Color c, Rank first, Rank last) {
    Bitboard ranks = 0;
    for (Rank r = first; r <= last; ++r) ranks |= RankBB[relative_rank(c, r)];
    return ranks;
}

template <Color C, Rank First, Rank Last = First>
inline constexpr Bitboard RelativeRanksBB = relative_ranks(C, First, Last);

// Moves every square one step; what would leave the board is dropped.
template <Direction D>
constexpr Bitboard shift(Bitboard b) {
    if constexpr (D == EAST || D == NORTH_EAST || D == SOUTH_EAST) b &= ~FileBB[FILE_H];
    if constexpr (D == WEST || D == NORTH_WEST || D == SOUTH_WEST) b &= ~FileBB[FILE_A];
    if constexpr (D > 0)
        return b << D;
    else
        return b >> -D;
}

// The lowest and the highest square of a set that is not empty.
constexpr Square lsb(Bitboard b) {
    assert(b);
    if constexpr (Is64Bit) return Square(__builtin_ctzll(b));
    const auto low = std::uint32_t(b);
    return Square(low ? __builtin_ctz(low) : 32 + __builtin_ctz(std::uint32_t(b >> 32)));
}

constexpr Square msb(Bitboard b) {
    assert(b);
    return Square(63 ^ __builtin_clzll(b));
}

// The square nearest to the colour's own first rank.
constexpr Square rearmost(Color c, Bitboard b) { return c == WHITE ? lsb(b) : msb(b); }

// Only in the programs without the population-count instruction.
extern const std::array<std::uint8_t, 1 << 16> PopCnt16;

inline int popcount(Bitboard b) {
    if constexpr (HasPopcnt)
        return std::popcount(b);
    else
        return PopCnt16[b & 0xFFFF] + PopCnt16[b >> 16 & 0xFFFF] + PopCnt16[b >> 32 & 0xFFFF]
               + PopCnt16[b >> 48];
}

// for (Square s : SquaresOf(b)) visits the squares of b, lowest first.
class SquaresOf {
public:
    constexpr explicit SquaresOf(Bitboard b) : rest(b) {}

    constexpr SquaresOf begin() const { return *this; }
    constexpr std::default_sentinel_t end() const { return {}; }
    constexpr bool operator==(std::default_sentinel_t) const { return rest == 0; }
    constexpr Square operator*() const { return lsb(rest); }
    constexpr void operator++() { rest &= rest - 1; }

private:
    Bitboard rest;
};

inline constexpr auto AdjacentFilesBB =
    table_of<8>([](File f) { return shift<WEST>(FileBB[f]) | shift<EAST>(FileBB[f]); });

// By colour and rank: all ranks ahead.
inline constexpr auto InFrontBB = table_of<2, Color>([](Color c) {
    return table_of<8>([c](Rank r) { return relative_ranks(c, relative_rank(c, r) + 1, RANK_8); });
});

inline constexpr auto ForwardBB = table_by_color_and_square(
    [](Color c, Square s) { return InFrontBB[c][rank_of(s)] & FileBB[file_of(s)]; });

inline constexpr auto PawnAttackSpan = table_by_color_and_square(
    [](Color c, Square s) { return InFrontBB[c][rank_of(s)] & AdjacentFilesBB[file_of(s)]; });

inline constexpr auto PassedPawnMask = table_by_color_and_square(
    [](Color c, Square s) { return ForwardBB[c][s] | PawnAttackSpan[c][s]; });

// The number of king steps from one square to another.
constexpr int king_steps(Square a, Square b) {
    return std::max(file_distance(a, b), rank_distance(a, b));
}

// king_steps(), looked up.
extern const Table<std::uint8_t, 64, 64> SquareDistance;

inline int distance(Square a, Square b) { return SquareDistance[a][b]; }

// [s][d - 1]: the squares at distance d from s.
extern const Table<Bitboard, 64, 8> DistanceRingBB;

} // namespace tessary
