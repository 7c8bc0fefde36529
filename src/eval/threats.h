// Threats against enemy pieces, standing and one pawn push away.
#pragma once

#include "eval/attack_info.h"

namespace tessary {

// By the type of the attacked piece.
using ThreatTable = std::array<PackedScore, 8>;

inline constexpr ThreatTable ThreatByMinor = {S(0, 0),   S(0, 33),   S(45, 43),
                                              S(46, 47), S(72, 107), S(48, 118)};
inline constexpr ThreatTable ThreatByRook = {S(0, 0),   S(0, 25), S(40, 62),
                                             S(40, 59), S(0, 34), S(35, 48)};

// On one target, on several.
inline constexpr PackedScore ThreatByKing[2] = {S(3, 62), S(9, 138)};

inline constexpr PackedScore SafePawnAttackBonus = S(182, 175);
inline constexpr PackedScore LoosePawnAttackBonus = S(71, 61);
inline constexpr PackedScore TargetRankBonus = S(16, 3);
inline constexpr PackedScore UndefendedTargetBonus = S(48, 27);
inline constexpr PackedScore PawnPushAttackBonus = S(38, 22);

template <Color Us>
FORCE_INLINE PackedScore pawn_threat_score(const Position& pos, const EvalAttackInfo& info) {
    // Only pieces count here. Enemy pawns attacked by pawns are left to the pawn score's lever
    // bonus.
    const Bitboard targets = pos.pieces(~Us) & ~pos.pieces(PAWN) & info.attacked_by[Us][PAWN];
    if (!targets) return {};

    const Bitboard safe_hits =
        pawn_attacks_of<Us>(pos.pieces(Us, PAWN) & info.tenable(Us)) & targets;
    PackedScore score = SafePawnAttackBonus * popcount(safe_hits);
    // Added once, however many targets are hit by loose pawns alone. With two targets, one of them
    // hit by a safe pawn, the sum is S(182, 175) + S(71, 61) = S(253, 236).
    if (safe_hits != targets) score += LoosePawnAttackBonus;
    return score;
}

// A piece is the more embarrassed the further it is from home.
template <Color Us>
FORCE_INLINE PackedScore targets_score(const Position& pos, Bitboard targets,
                                       const ThreatTable& threat) {
    PackedScore score = {};
    for (const Square s : SquaresOf(targets)) {
        const PieceType pt = type_of(pos.piece_on(s));
        // The rank is counted from the target's own side. A knight on its fourth rank attacked by
        // a minor piece gives S(45, 43) + 3 * S(16, 3) = S(93, 52). For a pawn the factor is zero,
        // as its advance is no embarrassment.
        score += threat[pt] + TargetRankBonus * ((pt != PAWN) * relative_rank(~Us, s));
    }
    return score;
}

template <Color Us>
FORCE_INLINE PackedScore threat_score(const Position& pos, const EvalAttackInfo& info) {
    constexpr Color Them = ~Us;
    const auto& ours = info.attacked_by[Us];
    PackedScore score = pawn_threat_score<Us>(pos, info);

    const Bitboard strongly_protected =
        info.attacked_by[Them][PAWN] | (info.attacked_twice[Them] & info.attacked_twice[Us]);
    const Bitboard defended = pos.pieces(Them) & ~pos.pieces(PAWN) & strongly_protected;
    const Bitboard weak = pos.pieces(Them) & ~strongly_protected & ours[ALL_PIECES];
    // Nothing is lost by leaving early: an enemy queen under attack by a rook is in one of the two
    // sets, being either strongly protected or weak.
    if (!(defended | weak)) return score;

    score +=
        targets_score<Us>(pos, (defended | weak) & (ours[KNIGHT] | ours[BISHOP]), ThreatByMinor);
    // A queen is worth attacking with a rook even when it is well protected, so it is included
    // whether weak or not.
    score += targets_score<Us>(pos, (pos.pieces(Them, QUEEN) | weak) & ours[ROOK], ThreatByRook);
    score += UndefendedTargetBonus * popcount(weak & ~info.attacked(Them));
    if (const Bitboard by_king = weak & ours[KING]) score += ThreatByKing[more_than_one(by_king)];
    return score;
}

// Enemy pieces that a safe pawn push would newly attack.
template <Color Us>
FORCE_INLINE PackedScore pawn_push_score(const Position& pos, const EvalAttackInfo& info) {
    constexpr Direction Up = up(Us);
    const Bitboard empty = ~pos.pieces();

    // A pawn pushed to the last rank attacks nothing, so promotions drop out by themselves.
    Bitboard pushes = shift<Up>(pos.pieces(Us, PAWN)) & empty;
    // Only pawns whose first step was free are on the third rank here, so a double push cannot
    // jump over a piece.
    pushes |= shift<Up>(pushes & RelativeRanksBB<Us, RANK_3>) & empty;
    pushes &= ~info.attacked_by[~Us][PAWN] & info.tenable(Us);

    // Targets that a pawn attacks already are left out, as pawn_threat_score and the lever bonus
    // deal with those.
    const Bitboard targets = pos.pieces(~Us) & ~info.attacked_by[Us][PAWN];
    return PawnPushAttackBonus * popcount(pawn_attacks_of<Us>(pushes) & targets);
}

} // namespace tessary
