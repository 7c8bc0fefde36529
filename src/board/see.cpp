#include "board/see.h"

namespace tessary {
namespace {

// The captures on one square, played out one by one.
class Exchange {
public:
    Exchange(const Position& position, Square square, Bitboard occupancy, Bitboard all_attackers)
        : pos(position), to(square), occupied(occupancy), attackers(all_attackers) {}

    bool has_attacker(Color c) const { return attackers & pos.pieces(c); }

    // Pinned pieces take no part as long as all the pinners stand.
    Bitboard capturers(Color c) const {
        const Bitboard own = attackers & pos.pieces(c);
        const bool pins_hold = !(pos.state->king_pinners[c] & ~occupied);
        return pins_hold ? own & ~pos.state->king_blockers[c] : own;
    }

    // Captures with the cheapest of the given pieces, and returns its type. A king stays put.
    PieceType capture_with_cheapest(Bitboard candidates) {
        if (try_capture<PAWN>(candidates)) return PAWN;
        if (try_capture<KNIGHT>(candidates)) return KNIGHT;
        if (try_capture<BISHOP>(candidates)) return BISHOP;
        if (try_capture<ROOK>(candidates)) return ROOK;
        if (try_capture<QUEEN>(candidates)) return QUEEN;
        return KING;
    }

private:
    template <PieceType Pt>
    bool try_capture(Bitboard candidates) {
        candidates &= pos.pieces(Pt);
        if (!candidates) return false;

        // Sliders that stood behind the capturing piece join in.
        occupied ^= candidates & -candidates;
        if constexpr (Pt == PAWN || Pt == BISHOP || Pt == QUEEN)
            attackers |= bishop_attacks(to, occupied) & pos.pieces(BISHOP, QUEEN);
        if constexpr (Pt == ROOK || Pt == QUEEN)
            attackers |= rook_attacks(to, occupied) & pos.pieces(ROOK, QUEEN);
        attackers &= occupied;
        return true;
    }

    const Position& pos;
    const Square to;
    Bitboard occupied;
    Bitboard attackers;
};

// `swap` is by how much the side that captured last falls short if its piece is taken in turn.
// Not inlined, which keeps the caller lean for the many moves that nothing attacks.
[[gnu::noinline]] bool play_out(const Position& pos, Square to, Bitboard occupied,
                                Bitboard attackers, Color defender, Value swap) {
    Exchange exchange(pos, to, occupied, attackers);
    bool mover_wins = true;
    for (Color side = defender;; side = ~side) {
        const Bitboard capturers = exchange.capturers(side);
        if (!capturers) return mover_wins;

        const PieceType pt = exchange.capture_with_cheapest(capturers);
        if (pt == KING && exchange.has_attacker(~side)) return mover_wins;
        mover_wins = !mover_wins;

        // The threshold itself is enough for the mover, and so not for the opponent.
        swap = PieceValue[MG][pt] - swap;
        if (pt == KING || swap < Value(mover_wins)) return mover_wins;
    }
}

} // namespace

bool survives_recaptures(const Position& pos, Move m, Value shortfall) {
    const Square from = from_square(m), to = to_square(m);
    const Color defender = ~color_of(pos.piece_on(from));
    Bitboard occupied = pos.pieces() ^ square_bb(from) ^ square_bb(to);
    if (kind_of(m) == MOVE_EN_PASSANT) [[unlikely]]
        occupied ^= square_bb(to + up(defender));

    const Bitboard attackers = attackers_to(pos, to, occupied) & occupied;
    return !(attackers & pos.pieces(defender))
           || play_out(pos, to, occupied, attackers, defender, shortfall);
}

} // namespace tessary
