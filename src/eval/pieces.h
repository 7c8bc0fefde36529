// Knights, bishops, rooks and queens: their mobility, and the squares they stand on.
#pragma once

#include "board/check_info.h"
#include "eval/attack_info.h"

namespace tessary {

// By type and number of attacked squares in the mobility area.
// clang-format off
inline constexpr PackedScore MobilityBonus[6][32] = {
    {}, {},
    {S(-75, -76), S(-57, -54), S( -9, -28), S( -2, -10), S(  6,   5), S( 14,  12), S( 22,  26),
     S( 29,  29), S( 36,  29)},
    {S(-48, -59), S(-20, -23), S( 16,  -3), S( 26,  13), S( 38,  24), S( 51,  42), S( 55,  54),
     S( 63,  57), S( 63,  65), S( 68,  73), S( 81,  78), S( 81,  86), S( 91,  88), S( 98,  97)},
    {S(-60, -77), S(-26, -20), S(-11,  27), S( -6,  57), S( -3,  69), S( -1,  82), S( 10, 109),
     S( 16, 121), S( 24, 131), S( 25, 143), S( 32, 155), S( 32, 163), S( 43, 167), S( 48, 171),
     S( 56, 173)},
    {S(-39, -36), S(-21, -15), S(  3,   8), S(  3,  18), S( 14,  34), S( 22,  54), S( 28,  61),
     S( 41,  73), S( 43,  79), S( 48,  92), S( 56,  94), S( 60, 104), S( 60, 113), S( 66, 120),
     S( 67, 123), S( 70, 126), S( 71, 133), S( 73, 136), S( 79, 140), S( 88, 143), S( 88, 148),
     S( 99, 166), S(102, 170), S(102, 175), S(106, 184), S(109, 191), S(113, 206), S(116, 212)}};

// By type and distance from the own king.
inline constexpr PackedScore Protector[6][8] = {
    {}, {},
    {{}, S( 7,  9), S( 7,  1), S( 1,  5), S(-10, -4), S( -1, -4), S( -7, -3), S(-16, -10)},
    {{}, S(11,  8), S(-7, -1), S(-1, -2), S( -1, -7), S(-11, -3), S( -9, -1), S(-16,  -1)},
    {{}, S(10,  0), S(-2,  2), S(-5,  4), S( -6,  2), S(-14, -3), S( -2, -9), S(-12,  -7)},
    {{}, S( 3, -5), S( 2, -5), S(-4,  0), S( -9, -6), S( -4,  7), S(-13, -7), S(-10,  -7)}};
// clang-format on

// For a knight or a bishop, and by whether a pawn guards the square. Reaching it counts once,
// standing on it twice.
inline constexpr PackedScore Outpost[2][2] = {{S(22, 6), S(33, 9)}, {S(9, 2), S(14, 4)}};

// On a semi-open file, on an open file.
inline constexpr PackedScore RookOnFile[2] = {S(20, 7), S(45, 20)};

// By type.
inline constexpr int KingAttackerWeight[6] = {0, 0, 78, 56, 45, 11};

inline constexpr PackedScore MinorShieldedByPawn = S(16, 0);
inline constexpr PackedScore BishopSameColourPawn = S(8, 12);
// Taken once, twice or four times, depending on how firmly the pawn is held in place.
inline constexpr PackedScore CornerBishopPenalty = S(50, 50);
inline constexpr PackedScore RookPawnAttackBonus = S(8, 24);
// The relief is per square of mobility. rook_score applies it up to three squares, where 92 - 66 =
// 26 remains, so the penalty cannot turn into a bonus.
inline constexpr PackedScore KingBlockedRookPenalty = S(92, 0), KingBlockedRookRelief = S(22, 0);
inline constexpr PackedScore PinnedQueenPenalty = S(50, 10);

// Sliders see through the own pieces that could take over their line; a pinned piece keeps to its.
template <Color Us, PieceType Pt>
FORCE_INLINE Bitboard effective_attacks(const Position& pos, Square s) {
    // The pieces removed below are all part of this set, so the exclusive or clears their bits and
    // cannot set any.
    Bitboard occupied = pos.pieces();
    if constexpr (Pt == BISHOP) occupied ^= pos.pieces(Us, QUEEN);
    if constexpr (Pt == ROOK) occupied ^= pos.pieces(Us, ROOK, QUEEN);

    const Bitboard attacks = piece_attacks(Pt, s, occupied);
    // A piece that shields its king may move only along the line through both. Attacks off that
    // line count neither for mobility nor for threats.
    if (contains(pos.state->king_blockers[Us], s)) [[unlikely]]
        return attacks & LineBB[pos.square(Us, KING)][s];
    return attacks;
}

template <Color Us, PieceType Pt>
FORCE_INLINE void record_attacks(EvalAttackInfo& info, Bitboard attacks) {
    // The overlap must be taken before this piece's attacks are merged in. The other way round,
    // each square it attacks would look attacked twice.
    info.attacked_twice[Us] |= info.attacked(Us) & attacks;
    info.attacked_by[Us][ALL_PIECES] |= attacks;
    info.attacked_by[Us][Pt] |= attacks;

    // A piece counts as one attacker however many ring squares it hits, while the squares next to
    // the king are added up one by one. The enemy king's own attacks must therefore be in info
    // already.
    if (attacks & info.king_ring[~Us]) {
        info.king_attackers_count[Us] += 1;
        info.king_attackers_weight[Us] += KingAttackerWeight[Pt];
        info.king_adjacent_attacks[Us] += popcount(attacks & info.attacked_by[~Us][KING]);
    }
}

template <Color Us, PieceType Pt>
FORCE_INLINE PackedScore minor_piece_score(const Position& pos, const PawnHashEntry& pawns,
                                           const EvalAttackInfo& info, Square s, Bitboard attacks) {
    // Squares outside the enemy's pawn span cannot be attacked by an enemy pawn as it advances, so
    // a piece there is not driven off by one.
    const Bitboard outposts = RelativeRanksBB<Us, RANK_4, RANK_6> & ~pawns.pawn_attacks_span[~Us];
    const Bitboard guarded = info.attacked_by[Us][PAWN];

    PackedScore score = {};
    // A knight standing on a guarded outpost gets 2 * S(33, 9) = S(66, 18). One that merely
    // reaches outposts gets a single S(33, 9) if at least one of them is guarded, however many
    // there are. Squares taken by own pieces do not count as reachable.
    if (contains(outposts, s))
        score = Outpost[Pt == BISHOP][contains(guarded, s)] * 2;
    else if (const Bitboard reachable = outposts & attacks & ~pos.pieces(Us))
        score = Outpost[Pt == BISHOP][(reachable & guarded) != 0];

    // Pawns of either colour give shelter. Shifting them towards our side marks the squares that
    // have a pawn directly in front.
    const Bitboard shielded =
        shift<up(~Us)>(pos.pieces(PAWN)) & RelativeRanksBB<Us, RANK_1, RANK_4>;
    if (contains(shielded, s)) score += MinorShieldedByPawn;
    return score;
}

// In Chess960 a bishop can start in a corner, shut in by its own pawn.
template <Color Us>
PackedScore cornered_bishop_penalty(const Position& pos, Square s) {
    // From here on the bishop is on a corner of its own first rank, so the steps up and inward
    // stay on the board.
    if (s != relative_square(Us, A1) && s != relative_square(Us, H1)) return {};

    const Direction inward = file_of(s) == FILE_A ? EAST : WEST;
    const Square pawn = s + up(Us) + inward;
    if (!contains(pos.pieces(Us, PAWN), pawn)) return {};
    // For a white bishop on a1 with a pawn on b2, anything on b3 makes it S(200, 200). Otherwise
    // an own pawn on c3 makes it S(100, 100), and without one it is S(50, 50).
    if (!pos.empty(pawn + up(Us))) return CornerBishopPenalty * 4;
    return CornerBishopPenalty * (contains(pos.pieces(Us, PAWN), pawn + up(Us) + inward) ? 2 : 1);
}

template <Color Us>
FORCE_INLINE PackedScore bishop_score(const Position& pos, const PawnHashEntry& pawns, Square s) {
    // The second index is 0 for light squares and 1 for dark, the order in which analyse_side
    // stores the counts. Three own pawns on the bishop's colour cost S(24, 36).
    PackedScore score =
        -BishopSameColourPawn * pawns.pawns_on_squares[Us][contains(DarkSquares, s)];
    if (pos.chess960) [[unlikely]]
        score -= cornered_bishop_penalty<Us>(pos, s);
    return score;
}

// The rook stands between the king and the nearer edge, and no file on that side is open to it.
template <Color Us>
bool is_shut_in_by_king(const Position& pos, const PawnHashEntry& pawns, Square rook) {
    const File king_file = file_of(pos.square(Us, KING));
    const bool on_the_left = file_of(rook) < king_file;
    // One bit per file. A king on the c-file gives 0b11 for files a and b, and a king on the
    // g-file leaves the h-file's bit. Bits shifted beyond the eighth meet nothing in
    // semiopen_files.
    const unsigned files_beyond = on_the_left ? (1u << king_file) - 1 : 0xFEu << king_file;
    return on_the_left == (king_file <= FILE_D) && !(pawns.semiopen_files[Us] & files_beyond);
}

template <Color Us>
FORCE_INLINE PackedScore rook_score(const Position& pos, const PawnHashEntry& pawns, Square s,
                                    int mobility) {
    PackedScore score = {};
    // PseudoAttacks ignores what stands between, so pawns behind other pieces on the rook's rank
    // and file count too.
    if (contains(RelativeRanksBB<Us, RANK_5, RANK_8>, s))
        score = RookPawnAttackBonus * popcount(pos.pieces(~Us, PAWN) & PseudoAttacks[ROOK][s]);

    // The file bonus and the penalty exclude each other. A shut-in rook with one square of
    // mobility loses 92 - 22 = 70 in the middle game, and 140 once its side can no longer castle.
    if (pawns.is_semiopen(Us, file_of(s)))
        score += RookOnFile[pawns.is_semiopen(~Us, file_of(s))];
    else if (mobility <= 3 && is_shut_in_by_king<Us>(pos, pawns, s))
        score -= (KingBlockedRookPenalty - KingBlockedRookRelief * mobility)
                 * (pos.castling_rights(Us) ? 1 : 2);
    return score;
}

// A pin or a discovered attack is in the air.
template <Color Us>
FORCE_INLINE PackedScore queen_score(const Position& pos, Square s) {
    // Enemy queens are left out of the sliders. A piece of either colour may be the blocker, which
    // is why both pins and discovered attacks are found.
    const bool exposed = slider_blockers<Us>(pos, pos.pieces(~Us, BISHOP, ROOK), s).blockers;
    return exposed ? -PinnedQueenPenalty : PackedScore{};
}

// Scores all pieces of one kind, and enters their attacks.
template <Color Us, PieceType Pt>
FORCE_INLINE PackedScore piece_score(const Position& pos, const PawnHashEntry& pawns,
                                     EvalAttackInfo& info) {
    PackedScore score = {};
    // record_attacks only adds bits, so the set for this type has to start empty. The sets shared
    // by several types are left alone, as they already hold the attacks of other pieces.
    info.attacked_by[Us][Pt] = 0;

    for (const Square s : SquaresOf(pos.pieces(Us, Pt))) {
        const Bitboard attacks = effective_attacks<Us, Pt>(pos, s);
        record_attacks<Us, Pt>(info, attacks);

        const int mobility = popcount(attacks & info.mobility_area[Us]);
        // No piece shares the king's square, so the distance is at least one and the empty first
        // column of Protector is not used.
        score += MobilityBonus[Pt][mobility] + Protector[Pt][distance(pos.square(Us, KING), s)];

        if constexpr (Pt <= BISHOP)
            score += minor_piece_score<Us, Pt>(pos, pawns, info, s, attacks);
        if constexpr (Pt == BISHOP) score += bishop_score<Us>(pos, pawns, s);
        if constexpr (Pt == ROOK) score += rook_score<Us>(pos, pawns, s, mobility);
        if constexpr (Pt == QUEEN) score += queen_score<Us>(pos, s);
    }
    return score;
}

// Reads the mobility area, the enemy king's ring and attacks, and the own pawn attacks from info
// without setting them, so they must be in place before this call. Afterwards info holds the
// attacks that the threat and space terms rely on.
template <Color Us>
FORCE_INLINE PackedScore pieces_score(const Position& pos, const PawnHashEntry& pawns,
                                      EvalAttackInfo& info) {
    PackedScore score = piece_score<Us, KNIGHT>(pos, pawns, info);
    score += piece_score<Us, BISHOP>(pos, pawns, info);
    score += piece_score<Us, ROOK>(pos, pawns, info);
    score += piece_score<Us, QUEEN>(pos, pawns, info);
    return score;
}

} // namespace tessary
