#include "board/keys.h"

namespace tessary {

// The keys decide which positions collide in the hash tables, so both the seed and the order of
// the draws show in every node count.
constexpr ZobristKeys zob = [] {
    std::uint64_t state = 1070372;
    ZobristKeys keys = {};

    for (const Color c : Colors)
        for (const PieceType pt : PieceTypes)
            for (Key& key : keys.piece_square[make_piece(c, pt)]) key = prng_rand(state);

    for (Key& key : keys.ep_file) key = prng_rand(state);

    for (CastlingRights rights = 1; rights < keys.castling.size(); ++rights) {
        const CastlingRights others = rights & (rights - 1);
        keys.castling[rights] =
            others ? keys.castling[others] ^ keys.castling[rights ^ others] : prng_rand(state);
    }

    keys.side = prng_rand(state);
    keys.no_pawns = prng_rand(state);
    return keys;
}();

} // namespace tessary
