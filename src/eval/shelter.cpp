#include "eval/shelter.h"

namespace tessary {
namespace {

constexpr Value ShelterBase = 258;
constexpr Value PawnDistancePenalty = 16; // In the ending, per step to the nearest own pawn.

enum StormKind { BLOCKED_BY_KING, UNOPPOSED, BLOCKED_BY_PAWN, UNBLOCKED };

// Both by the file's distance from the edge and by the pawn's rank, as the king's side counts it.
// The first rank stands for no pawn.
// clang-format off
constexpr Value ShelterWeakness[4][8] = {
    {100, 20, 10, 46, 82,  86,  98},
    {116,  4, 28, 87, 94, 108, 104},
    {109,  1, 59, 87, 62,  91, 116},
    { 75, 12, 43, 59, 90,  84, 112}};

constexpr Value StormDanger[4][4][8] = {
    {{ 0, -290, -274, 57, 41},  // BLOCKED_BY_KING
     { 0,   60,  144, 39, 13},
     { 0,   65,  141, 41, 34},
     { 0,   53,  127, 56, 14}},
    {{ 4,   73,  132, 46, 31},  // UNOPPOSED
     { 1,   64,  143, 26, 13},
     { 1,   47,  110, 44, 24},
     { 0,   72,  127, 50, 31}},
    {{ 0,    0,   79, 23,  1},  // BLOCKED_BY_PAWN
     { 0,    0,  148, 27,  2},
     { 0,    0,  161, 16,  1},
     { 0,    0,  171, 22, 15}},
    {{22,   45,  104, 62,  6},  // UNBLOCKED
     {31,   30,   99, 39, 19},
     {23,   29,   96, 41, 15},
     {21,   23,  116, 41, 15}}};
// clang-format on

template <Color Us>
Rank nearest_rank(Bitboard pawns) {
    return pawns ? relative_rank(Us, rearmost(Us, pawns)) : RANK_1;
}

template <Color Us>
Value shelter_storm(const Position& pos, Square king) {
    const Bitboard pawns = pos.pieces(PAWN) & ~InFrontBB[~Us][rank_of(king)];
    const File center = std::clamp(file_of(king), FILE_B, FILE_G);

    Value safety = ShelterBase;
    for (File f = center - 1; f <= center + 1; ++f) {
        const Rank ours = nearest_rank<Us>(pawns & pos.pieces(Us) & FileBB[f]);
        const Rank theirs = nearest_rank<Us>(pawns & pos.pieces(~Us) & FileBB[f]);

        StormKind kind = theirs == ours + 1 ? BLOCKED_BY_PAWN : UNBLOCKED;
        if (ours == RANK_1) kind = UNOPPOSED;
        if (f == file_of(king) && theirs == relative_rank(Us, king) + 1) kind = BLOCKED_BY_KING;

        const int d = edge_distance(f);
        safety -= ShelterWeakness[d][ours] + StormDanger[kind][d][theirs];
    }
    return safety;
}

int distance_to_nearest(Square s, Bitboard pawns) {
    if (!pawns) return 0;
    int d = 1;
    while (!(DistanceRingBB[s][d - 1] & pawns)) ++d;
    return d;
}

} // namespace

// A king that may still castle is credited with the best shelter that it can reach.
template <Color Us>
PackedScore compute_shelter(const Position& pos) {
    const Square king = pos.square(Us, KING);
    Value shelter = shelter_storm<Us>(pos, king);
    for (const Wing wing : {KING_SIDE, QUEEN_SIDE})
        if (pos.state->castling_rights & castling_right(Us, wing))
            shelter = std::max(shelter, shelter_storm<Us>(pos, castled_king_square(Us, wing)));

    return S(shelter, -PawnDistancePenalty * distance_to_nearest(king, pos.pieces(Us, PAWN)));
}

template PackedScore compute_shelter<WHITE>(const Position&);
template PackedScore compute_shelter<BLACK>(const Position&);

} // namespace tessary
