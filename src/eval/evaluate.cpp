/*
 * Turns a position into one number for the side to move, stopping as early as it can. A known
 * ending is answered by its own function; otherwise the material and pawn scores are summed, and a
 * lopsided sum is returned at once. Only the remaining positions pay for the attack data and
 * positional terms, before both phases are blended.
 */
#include "eval/evaluate.h"

#include "eval/king_safety.h"
#include "eval/passed_pawns.h"
#include "eval/pieces.h"
#include "eval/space.h"
#include "eval/threats.h"
#include "eval/winning_chances.h"

namespace tessary {
namespace {

// Beyond this, material and pawn structure are taken for the whole story.
constexpr Value LazyMargin = 1500;

// The terms that need the attacks of both sides.
template <Color Us>
FORCE_INLINE PackedScore interplay_score(const Position& pos, PawnHashEntry& pawns,
                                         const EvalAttackInfo& info) {
    PackedScore score = king_score<Us>(pos, pawns, info) + threat_score<Us>(pos, info)
                        + pawn_push_score<Us>(pos, info) + passed_pawn_score<Us>(pos, pawns, info);
    if (pos.non_pawn_material() > SpaceMaterialFloor) score += space_score<Us>(pos, pawns, info);
    return score;
}

// For white.
PackedScore positional_score(const Position& pos, PawnHashEntry& pawns) {
    EvalAttackInfo info;
    init_attacks<WHITE>(pos, info);
    init_attacks<BLACK>(pos, info);

    PackedScore score = pieces_score<WHITE>(pos, pawns, info);
    score -= pieces_score<BLACK>(pos, pawns, info);
    // King safety looks up the enemy's attacks in info, which is read-only from here on, so both
    // colours' pieces have to be scored first.
    score += interplay_score<WHITE>(pos, pawns, info);
    score -= interplay_score<BLACK>(pos, pawns, info);
    return score;
}

// The factor shrinks the endgame half only. With mg 100, eg 40, phase 96 of 128 and half of
// ScaleNormal this gives (9600 + 640) / 128 = 80.
Value blend(Value mg, Value eg, int phase, ScaleFactor factor) {
    return (mg * phase + eg * (MiddleGamePhase - phase) * factor / ScaleNormal) / MiddleGamePhase;
}

} // namespace

Value evaluate(const Position& pos, MaterialHashTable& material_table, PawnHashTable& pawn_table) {
    assert(!pos.checkers());
    const auto for_side_to_move = [&](Value v) { return pos.side_to_move == WHITE ? v : -v; };

    const MaterialHashEntry& material = material_probe(pos, material_table);
    if (material.eval_func) return endgame_funcs[material.eval_func](pos, material.eval_func_side);

    PawnHashEntry& pawns = pawn_probe(pos, pawn_table);
    PackedScore total = pos.state->psq_score + S(1, 1) * material.imbalance + pawns.score;
    const Value estimate = (total.mg() + total.eg()) / 2;
    if (std::abs(estimate) > LazyMargin) return for_side_to_move(estimate);

    total += positional_score(pos, pawns);
    const Value eg = initiative(pos, pawns, total.eg());
    const ScaleFactor factor = pick_scale_factor(pos, material, eg);
    // The bonus is added after the sign is turned, so it favours the mover of either colour.
    return for_side_to_move(blend(total.mg(), eg, material.game_phase, factor)) + TempoBonus;
}

} // namespace tessary
