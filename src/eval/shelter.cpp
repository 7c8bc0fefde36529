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

// The pawns of both sides, with the board turned so that the king's side plays up.
struct PawnsFromBelow {
    Bitboard ours, theirs;
};

// RANK_1 when there is no pawn.
Rank lowest_rank(Bitboard pawns) { return std::countr_zero(pawns) / 8 % 8; }

// By the file's distance from the edge, and the ranks of our pawn and of theirs.
constexpr auto FileDanger = table_of<4>([](int d) {
    return table_of<8>([d](Rank ours) {
        return table_of<8>([d, ours](Rank theirs) {
            const StormKind kind = ours == RANK_1       ? UNOPPOSED
                                   : theirs == ours + 1 ? BLOCKED_BY_PAWN
                                                        : UNBLOCKED;
            return std::int16_t(ShelterWeakness[d][ours] + StormDanger[kind][d][theirs]);
        });
    });
});

FORCE_INLINE Value file_danger(PawnsFromBelow pawns, Square king, File f) {
    const Bitboard ahead = FileBB[f] << 8 * rank_of(king);
    const Rank ours = lowest_rank(pawns.ours & ahead), theirs = lowest_rank(pawns.theirs & ahead);
    const int d = edge_distance(f);
    if (make_square(f, theirs) == king + NORTH) [[unlikely]]
        return ShelterWeakness[d][ours] + StormDanger[BLOCKED_BY_KING][d][theirs];
    return FileDanger[d][ours][theirs];
}

Value shelter_storm(PawnsFromBelow pawns, Square king) {
    const File center = std::clamp(file_of(king), FILE_B, FILE_G);
    return ShelterBase - file_danger(pawns, king, center - 1) - file_danger(pawns, king, center)
           - file_danger(pawns, king, center + 1);
}

int distance_to_nearest(Square s, Bitboard pawns) {
    if (!pawns) return 0;
    int d = 1;
    while (!(DistanceRingBB[s][d - 1] & pawns)) ++d;
    return d;
}

} // namespace

// A king that may still castle is credited with the best shelter that it can reach.
PackedScore compute_shelter(const Position& pos, Color us) {
    const auto turned = [us](Bitboard b) { return us == WHITE ? b : __builtin_bswap64(b); };
    const PawnsFromBelow pawns = {turned(pos.pieces(us, PAWN)), turned(pos.pieces(~us, PAWN))};
    const Square king = relative_square(us, pos.square(us, KING));

    Value shelter = shelter_storm(pawns, king);
    for (const Wing wing : {KING_SIDE, QUEEN_SIDE})
        if (pos.state->castling_rights & castling_right(us, wing))
            shelter = std::max(shelter, shelter_storm(pawns, castled_king_square(WHITE, wing)));
    return S(shelter, -PawnDistancePenalty * distance_to_nearest(king, pawns.ours));
}

} // namespace tessary
