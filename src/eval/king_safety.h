// King safety: the shelter, the attack on the king's zone, and the state of the king's flank.
#pragma once

#include "eval/attack_info.h"
#include "eval/shelter.h"

namespace tessary {

// The units of king danger. The penalty grows with the square of their sum.
inline constexpr int AttackersDangerCap = 807;
inline constexpr int AdjacentAttackDanger = 101;
inline constexpr int UndefendedSquareDanger = 235;
inline constexpr int WeaknessDanger = 134;
inline constexpr int NoQueenRelief = 717;
inline constexpr int BaseRelief = 5;
inline constexpr int SafeCheckWeight[6] = {0, 0, 924, 588, 688, 745}; // By type.
inline constexpr Value MaxDangerPenalty = 2 * BishopValueMg;

inline constexpr PackedScore UnsafeCheckPenalty = S(10, 10);
inline constexpr PackedScore FlankAttackPenalty = S(7, 0);
inline constexpr PackedScore EmptyFlankPenalty = S(20, 80);

// By the king's file: the four files of its flank.
inline constexpr auto FlankFiles = table_of<8>([](File f) {
    return f <= FILE_C ? QueenSideBB : f <= FILE_E ? CenterFilesBB : KingSideBB;
});

// By colour and the king's file: the part of the flank that lies in the own camp.
inline constexpr auto KingFlank = table_of<2, Color>([](Color c) {
    return table_of<8>([c](File f) { return FlankFiles[f] & relative_ranks(c, RANK_1, RANK_5); });
});

struct KingAttack {
    int danger = 0;
    int unsafe_checks = 0;
};

// The squares next to the king that are attacked, and defended by nothing else.
template <Color Us>
FORCE_INLINE Bitboard undefended_squares(const EvalAttackInfo& info) {
    return info.attacked(~Us) & info.attacked_by[Us][KING] & ~info.attacked_twice[Us];
}

template <Color Us>
FORCE_INLINE int zone_danger(const Position& pos, const EvalAttackInfo& info) {
    constexpr Color Them = ~Us;
    const int attackers = info.king_attackers_count[Them] * info.king_attackers_weight[Them];
    const Bitboard holes = info.king_ring[Us] & ~info.tenable(Us) & ~pos.pieces(Them);
    const bool pinned = pos.state->king_blockers[Us] & pos.pieces(Us);

    return std::min(attackers, AttackersDangerCap)
           + AdjacentAttackDanger * info.king_adjacent_attacks[Them]
           + UndefendedSquareDanger * popcount(undefended_squares<Us>(info))
           + WeaknessDanger * (popcount(holes) + pinned)
           - (pos.pieces(Them, QUEEN) ? 0 : NoQueenRelief) - BaseRelief;
}

// The checks that the enemy could give with its next move.
template <Color Us>
FORCE_INLINE KingAttack possible_checks(const Position& pos, const EvalAttackInfo& info) {
    constexpr Color Them = ~Us;
    const Square king = pos.square(Us, KING);
    const auto checks = [&](PieceType pt) {
        return piece_attacks(pt, king, pos.pieces()) & info.attacked_by[Them][pt];
    };
    KingAttack attack;

    const Bitboard supported = info.attacked_twice[Them];
    Bitboard safe =
        ~pos.pieces(Them) & (~info.attacked(Us) | (undefended_squares<Us>(info) & supported));
    if (checks(QUEEN) & safe) attack.danger += SafeCheckWeight[QUEEN];

    // A lesser piece with support need not fear a square that only our queen defends.
    safe |= supported & ~pos.pieces(Them) & ~info.attacked_twice[Us] & info.attacked_by[Us][QUEEN];

    // Other checks may come later, except where our pawn guards the square or theirs blocks it.
    const Bitboard stuck_pawns = pos.pieces(Them, PAWN) & shift<up(Us)>(pos.pieces(PAWN));
    const Bitboard other = ~(info.attacked_by[Us][PAWN] | stuck_pawns);

    const auto count_checks = [&](PieceType pt) {
        if (checks(pt) & safe)
            attack.danger += SafeCheckWeight[pt];
        else if (checks(pt) & other)
            ++attack.unsafe_checks;
    };
    count_checks(ROOK);
    count_checks(BISHOP);
    count_checks(KNIGHT);
    return attack;
}

template <Color Us>
FORCE_INLINE PackedScore attack_penalty(const Position& pos, const EvalAttackInfo& info,
                                        Value shelter) {
    const KingAttack checks = possible_checks<Us>(pos, info);
    const int danger = std::max(zone_danger<Us>(pos, info) + checks.danger - 7 * shelter / 5, 0);
    return S(std::min(danger * danger / 4096, MaxDangerPenalty), 0)
           + UnsafeCheckPenalty * checks.unsafe_checks;
}

template <Color Us>
FORCE_INLINE PackedScore flank_penalty(const Position& pos, const EvalAttackInfo& info) {
    const File king_file = file_of(pos.square(Us, KING));
    const Bitboard attacked = info.attacked(~Us) & KingFlank[Us][king_file];
    const Bitboard pressed = attacked & info.attacked_twice[~Us] & ~info.attacked_by[Us][PAWN];

    // Shifted by four files the first set clears the flank, and one count serves for both.
    PackedScore penalty =
        FlankAttackPenalty * popcount((Us == WHITE ? attacked << 4 : attacked >> 4) | pressed);
    if (!(pos.pieces(PAWN) & FlankFiles[king_file])) penalty += EmptyFlankPenalty;
    return penalty;
}

template <Color Us>
FORCE_INLINE PackedScore king_score(const Position& pos, PawnHashEntry& pawns,
                                    const EvalAttackInfo& info) {
    PackedScore score = shelter_score<Us>(pos, pawns);
    if (info.king_attackers_count[~Us]) score -= attack_penalty<Us>(pos, info, score.mg());
    return score - flank_penalty<Us>(pos, info);
}

} // namespace tessary
