// The compiler builds every table here but the sliders' attack sets, which are large and are filled
// in before main() starts.
#include "board/attacks.h"

#include "board/magics.h"

namespace tessary {
namespace {

// The squares from s to the edge of the board, s itself left out.
constexpr Bitboard ray(Square s, Direction d) {
    Bitboard squares = 0;
    for (; s + d <= H8 && king_steps(s, s + d) == 1; s = s + d) squares |= square_bb(s + d);
    return squares;
}

using Deltas = std::array<Direction, 4>;

constexpr Deltas RookDeltas = {NORTH, EAST, SOUTH, WEST};
constexpr Deltas BishopDeltas = {NORTH_EAST, SOUTH_EAST, SOUTH_WEST, NORTH_WEST};

template <Direction D>
constexpr auto Rays = table_by_square([](Square s) { return ray(s, D); });

// The ray up to and including its first occupied square. No ray leaves the corner in its own
// direction, so that corner stands in for a missing blocker.
template <Direction D>
constexpr Bitboard blocked_ray(Square s, Bitboard occupied) {
    const Bitboard blockers = Rays<D>[s] & occupied;
    const Square first = D > 0 ? lsb(blockers | square_bb(H8)) : msb(blockers | square_bb(A1));
    return Rays<D>[s] ^ Rays<D>[first];
}

template <const Deltas& D>
constexpr Bitboard sliding_attacks(Square s, Bitboard occupied) {
    return blocked_ray<D[0]>(s, occupied) | blocked_ray<D[1]>(s, occupied)
           | blocked_ray<D[2]>(s, occupied) | blocked_ray<D[3]>(s, occupied);
}

// A piece on the last square of a ray blocks nothing.
template <const Deltas& D>
constexpr Bitboard relevant_occupancy(Square s) {
    const Bitboard edges = (BackRanksBB & ~RankBB[rank_of(s)])
                           | ((FileBB[FILE_A] | FileBB[FILE_H]) & ~FileBB[file_of(s)]);
    return sliding_attacks<D>(s, 0) & ~edges;
}

// Where each square's window starts in its table.
using Offsets = std::array<int, 64>;

// Stores the attacks under every subset of every square's mask.
template <const Deltas& D>
void fill_windows(Bitboard* table, const Offsets& offsets, auto index) {
    for (const Square s : AllSquares) {
        const Bitboard mask = relevant_occupancy<D>(s);
        Bitboard occupied = 0;
        do {
            table[offsets[s] + index(s, occupied)] = sliding_attacks<D>(s, occupied);
            occupied = (occupied - mask) & mask;
        } while (occupied);
    }
}

constexpr auto windows(const Bitboard* table, const Offsets& offsets) {
    return table_by_square([&](Square s) { return table + offsets[s]; });
}

} // namespace

constexpr Table<Bitboard, 16, 64> StepAttacksBB = table_by_piece_and_square([](Piece pc, Square s) {
    const Bitboard b = square_bb(s);
    switch (type_of(pc)) {
    case PAWN: return color_of(pc) == WHITE ? pawn_attacks_of<WHITE>(b) : pawn_attacks_of<BLACK>(b);
    case KNIGHT: return knight_attacks_of(b);
    case KING: return king_attacks_of(b);
    default: return Bitboard(0);
    }
});

constexpr Table<Bitboard, 8, 64> PseudoAttacks =
    table_by_index_and_square<8, PieceType>([](PieceType pt, Square s) {
        return (pt == BISHOP || pt == QUEEN ? sliding_attacks<BishopDeltas>(s, 0) : 0)
               | (pt == ROOK || pt == QUEEN ? sliding_attacks<RookDeltas>(s, 0) : 0);
    });

constexpr Table<Bitboard, 64, 64> LineBB = table_by_two_squares([](Square a, Square b) {
    for (const PieceType pt : {BISHOP, ROOK})
        if (contains(PseudoAttacks[pt][a], b))
            return (PseudoAttacks[pt][a] & PseudoAttacks[pt][b]) | square_bb(a) | square_bb(b);
    return Bitboard(0);
});

// The squares of a line are numbered in the order in which they lie on it.
constexpr Table<Bitboard, 64, 64> BetweenBB = table_by_two_squares([](Square a, Square b) {
    const Bitboard above_lower = ~Bitboard(1) << std::min(a, b);
    const Bitboard below_higher = square_bb(std::max(a, b)) - 1;
    return LineBB[a][b] & above_lower & below_higher;
});

constexpr std::array<Bitboard, 64> RookMasks = table_by_square(relevant_occupancy<RookDeltas>);
constexpr std::array<Bitboard, 64> BishopMasks = table_by_square(relevant_occupancy<BishopDeltas>);

#ifdef TESSARY_BMI2

namespace {

// The windows follow each other without gaps, each with one entry per subset of its mask.
constexpr Offsets dense_offsets(const std::array<Bitboard, 64>& masks) {
    Offsets offsets = {};
    for (std::size_t s = 1; s < 64; ++s)
        offsets[s] = offsets[s - 1] + (1 << std::popcount(masks[s - 1]));
    return offsets;
}

constexpr Offsets RookOffsets = dense_offsets(RookMasks);
constexpr Offsets BishopOffsets = dense_offsets(BishopMasks);

std::array<Bitboard, 102400> RookTable;
std::array<Bitboard, 5248> BishopTable;

[[gnu::constructor]] void init_bmi2() {
    fill_windows<RookDeltas>(RookTable.data(), RookOffsets, bmi2_index_rook);
    fill_windows<BishopDeltas>(BishopTable.data(), BishopOffsets, bmi2_index_bishop);
}

} // namespace

constexpr std::array<const Bitboard*, 64> RookAttacks = windows(RookTable.data(), RookOffsets);
constexpr std::array<const Bitboard*, 64> BishopAttacks =
    windows(BishopTable.data(), BishopOffsets);

#else

namespace {

constexpr Offsets RookOffsets = table_by_square([](Square s) { return rook_init[s].offset; });
constexpr Offsets BishopOffsets = table_by_square([](Square s) { return bishop_init[s].offset; });

std::array<Bitboard, AttacksTableSize> AttacksTable;

[[gnu::constructor]] void init_magics() {
    fill_windows<RookDeltas>(AttacksTable.data(), RookOffsets, magic_index_rook);
    fill_windows<BishopDeltas>(AttacksTable.data(), BishopOffsets, magic_index_bishop);
}

} // namespace

constexpr std::array<Bitboard, 64> RookMagics =
    table_by_square([](Square s) { return rook_init[s].magic; });
constexpr std::array<Bitboard, 64> BishopMagics =
    table_by_square([](Square s) { return bishop_init[s].magic; });

constexpr std::array<const Bitboard*, 64> RookAttacks = windows(AttacksTable.data(), RookOffsets);
constexpr std::array<const Bitboard*, 64> BishopAttacks =
    windows(AttacksTable.data(), BishopOffsets);

#endif

} // namespace tessary
