// The squares that pieces attack, and the lines between squares.
#pragma once

#include "board/bitboard.h"

#ifdef TESSARY_BMI2
#include <immintrin.h>
#endif

namespace tessary {

template <Color C>
constexpr Bitboard pawn_attacks_of(Bitboard pawns) {
    return shift<up_right(C)>(pawns) | shift<up_left(C)>(pawns);
}

constexpr Bitboard king_attacks_of(Bitboard kings) {
    const Bitboard beside = shift<EAST>(kings) | shift<WEST>(kings);
    return beside | shift<NORTH>(beside | kings) | shift<SOUTH>(beside | kings);
}

constexpr Bitboard knight_attacks_of(Bitboard knights) {
    const Bitboard one_file = shift<EAST>(knights) | shift<WEST>(knights);
    const Bitboard two_files =
        shift<EAST>(shift<EAST>(knights)) | shift<WEST>(shift<WEST>(knights));
    return one_file << 16 | one_file >> 16 | two_files << 8 | two_files >> 8;
}

// By piece and square: the attacks of pawns, knights and kings.
extern const Table<Bitboard, 16, 64> StepAttacksBB;

// By type and square: the attacks of bishops, rooks and queens on the empty board.
extern const Table<Bitboard, 8, 64> PseudoAttacks;

// The whole line through two squares, and the squares strictly between them. Both are empty when
// the squares share no rank, file or diagonal.
extern const Table<Bitboard, 64, 64> LineBB;
extern const Table<Bitboard, 64, 64> BetweenBB;

// Each square has a window into a table of attack sets. The occupied squares inside its mask, the
// only ones that can block a ray, select the entry.
extern const std::array<Bitboard, 64> RookMasks, BishopMasks;
extern const std::array<const Bitboard*, 64> RookAttacks, BishopAttacks;

#ifdef TESSARY_BMI2

inline std::size_t bmi2_index_rook(Square s, Bitboard occupied) {
    return _pext_u64(occupied, RookMasks[s]);
}

inline std::size_t bmi2_index_bishop(Square s, Bitboard occupied) {
    return _pext_u64(occupied, BishopMasks[s]);
}

inline constexpr auto rook_index = bmi2_index_rook, bishop_index = bmi2_index_bishop;

#else

extern const std::array<Bitboard, 64> RookMagics, BishopMagics;

inline std::size_t magic_index_rook(Square s, Bitboard occupied) {
    return std::size_t((occupied & RookMasks[s]) * RookMagics[s] >> 52);
}

inline std::size_t magic_index_bishop(Square s, Bitboard occupied) {
    return std::size_t((occupied & BishopMasks[s]) * BishopMagics[s] >> 55);
}

inline constexpr auto rook_index = magic_index_rook, bishop_index = magic_index_bishop;

#endif

inline Bitboard pawn_attacks(Color c, Square s) { return StepAttacksBB[make_piece(c, PAWN)][s]; }
inline Bitboard knight_attacks(Square s) { return StepAttacksBB[KNIGHT][s]; }
inline Bitboard king_attacks(Square s) { return StepAttacksBB[KING][s]; }

inline Bitboard bishop_attacks(Square s, Bitboard occupied) {
    return BishopAttacks[s][bishop_index(s, occupied)];
}

inline Bitboard rook_attacks(Square s, Bitboard occupied) {
    return RookAttacks[s][rook_index(s, occupied)];
}

inline Bitboard queen_attacks(Square s, Bitboard occupied) {
    return bishop_attacks(s, occupied) | rook_attacks(s, occupied);
}

// For any type but the pawn. With a constant type the choice costs nothing.
FORCE_INLINE Bitboard piece_attacks(PieceType pt, Square s, Bitboard occupied) {
    switch (pt) {
    case BISHOP: return bishop_attacks(s, occupied);
    case ROOK: return rook_attacks(s, occupied);
    case QUEEN: return queen_attacks(s, occupied);
    default: return StepAttacksBB[pt][s];
    }
}

inline bool aligned(Square a, Square b, Square c) { return contains(LineBB[a][b], c); }

} // namespace tessary
