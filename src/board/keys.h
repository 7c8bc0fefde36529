// The numbers from which position, pawn and material keys are made.
#pragma once

#include "board/types.h"

namespace tessary {

// One step of xorshift64*.
constexpr std::uint64_t prng_rand(std::uint64_t& state) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1D;
}

struct ZobristKeys {
    Table<Key, 16, 64> piece_square;
    std::array<Key, 8> ep_file;
    std::array<Key, 16> castling; // By set of rights: the exclusive-or of the single rights' keys.
    Key side;                     // Black is to move.
    Key no_pawns;                 // Every pawn key starts from this, so that none is zero.
};

extern const ZobristKeys zob;

// By piece. A material key is the sum of these over all pieces: its low byte counts the pieces,
// ten nibbles count them by kind, and the top sixteen bits are a hash.
// clang-format off
inline constexpr std::array<Key, 16> mat_key = {
    0, 0x5CED000000000101, 0xE173000000001001, 0xD64D000000010001,
       0xAB88000000100001, 0x680B000001000001, 1, 0,
    0, 0xF219000010000001, 0xBB14000100000001, 0x58DF001000000001,
       0xA15F010000000001, 0x7C94100000000001, 1, 0};
// clang-format on

// The material key of pieces given by their FEN letters, such as "KRPkr".
constexpr Key material_key_of(std::string_view letters, bool swap_colors = false) {
    Key key = 0;
    for (const char letter : letters) {
        const Piece pc = piece_from_char(letter);
        key += mat_key[swap_colors ? ~pc : pc];
    }
    return key;
}

} // namespace tessary
