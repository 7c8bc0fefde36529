/*
 * Scores endings that are recognised by their material alone, in place of the general evaluation.
 * evaluate() picks the function through the index and strong side kept with the material entry, so
 * the code can count on that piece set and look pieces up directly. Values are built from the
 * strong side's view, as material plus small terms that steer the kings, and for_side_to_move
 * turns the sign last.
 */
#include "eval/endgame.h"

#include "board/movegen.h"
#include "board/psqt.h"
#include "eval/bitbase.h"

namespace tessary {
namespace {

// clang-format off
// By the weak king's square, from a1.
constexpr std::array<Value, 64> PushToEdges = {
    100, 90, 80, 70, 70, 80, 90, 100,
     90, 70, 60, 50, 50, 60, 70,  90,
     80, 60, 40, 30, 30, 40, 60,  80,
     70, 50, 30, 20, 20, 30, 50,  70,
     70, 50, 30, 20, 20, 30, 50,  70,
     80, 60, 40, 30, 30, 40, 60,  80,
     90, 70, 60, 50, 50, 60, 70,  90,
    100, 90, 80, 70, 70, 80, 90, 100};

// Toward the dark corners.
constexpr std::array<Value, 64> PushToCorners = {
    200, 190, 180, 170, 160, 150, 140, 130,
    190, 180, 170, 160, 150, 140, 130, 140,
    180, 170, 155, 140, 140, 125, 140, 150,
    170, 160, 140, 120, 110, 140, 150, 160,
    160, 150, 140, 110, 120, 140, 160, 170,
    150, 140, 125, 140, 140, 155, 170, 180,
    140, 130, 140, 150, 160, 170, 180, 190,
    130, 140, 150, 160, 170, 180, 190, 200};
// clang-format on

// By the distance between two pieces.
constexpr std::array<Value, 8> PushClose = {0, 0, 100, 80, 60, 40, 20, 10};
constexpr std::array<Value, 8> PushAway = {0, 5, 20, 40, 60, 80, 90, 100};

Value for_side_to_move(const Position& pos, Color strong, Value value) {
    return pos.side_to_move == strong ? value : -value;
}

// Kings never stand closer than two squares, so this runs from 100 at distance 2 down to 10 at
// distance 7.
Value king_closeness(const Position& pos) {
    return PushClose[distance(pos.square(WHITE, KING), pos.square(BLACK, KING))];
}

Value weak_king_at_edge(const Position& pos, Color strong) {
    return PushToEdges[pos.square(~strong, KING)];
}

// Seen from the rook's side, so the pawn runs down the board.
Value rook_against_pawn(const Position& pos, Color strong) {
    const auto square = [&](Color c, PieceType pt) {
        return relative_square(strong, pos.square(c, pt));
    };
    const Square our_king = square(strong, KING), their_king = square(~strong, KING);
    const Square rook = square(strong, ROOK), pawn = square(~strong, PAWN);
    const int our_tempo = pos.side_to_move == strong, their_tempo = 1 - our_tempo;

    // Squares count up from a1, so a lower square on the same file means that our king stands in
    // front of the pawn.
    const bool pawn_is_stopped = our_king < pawn && file_of(our_king) == file_of(pawn);
    const bool pawn_is_alone =
        distance(their_king, pawn) >= 3 + their_tempo && distance(their_king, rook) >= 3;
    if (pawn_is_stopped || pawn_is_alone) return RookValueEg - distance(our_king, pawn);

    const bool pawn_is_escorted = rank_of(their_king) <= RANK_3 && distance(their_king, pawn) == 1;
    const bool we_are_late =
        rank_of(our_king) >= RANK_4 && distance(our_king, pawn) > 2 + our_tempo;
    // Our king is at least three squares away here, so the value lies between 24 and 56.
    if (pawn_is_escorted && we_are_late) return 80 - 8 * distance(our_king, pawn);

    const Square ahead = pawn + SOUTH;
    const int steps_to_queen = rank_of(pawn);
    // Rises as our king nears the square ahead of the pawn, and as the pawn has further to go.
    // With king distances 5 and 1 and two steps left it is 200 - 8 * (5 - 1 - 2) = 184.
    return 200 - 8 * (distance(our_king, ahead) - distance(their_king, ahead) - steps_to_queen);
}

// Two knights, or bishops that all stand on one colour, do not count, and neither do pawns.
bool can_force_mate(const Position& pos, Color strong) {
    const Bitboard bishops = pos.pieces(strong, BISHOP);
    return pos.pieces(strong, ROOK, QUEEN) || (bishops && pos.pieces(strong, KNIGHT))
           || ((bishops & DarkSquares) && (bishops & ~DarkSquares));
}

} // namespace

bool lone_pawn_wins(const Position& pos, Color strong) {
    return bitbases_probe(
        normalized_square(pos, strong, strong, KING), normalized_square(pos, strong, strong, PAWN),
        normalized_square(pos, strong, ~strong, KING), pos.side_to_move == strong ? WHITE : BLACK);
}

Value EvaluateKPK(const Position& pos, Color strong) {
    if (!lone_pawn_wins(pos, strong)) return 0;
    // The rank makes an advanced pawn worth slightly more, so that a won ending moves toward
    // promotion.
    const Rank rank = relative_rank(strong, pos.square(strong, PAWN));
    return for_side_to_move(pos, strong, KnownWinValue + PawnValueEg + rank);
}

Value EvaluateKNNK(const Position&, Color) { return 0; }

// Mate is only possible in a corner of the bishop's colour.
Value EvaluateKBNK(const Position& pos, Color strong) {
    const Square king = pos.square(~strong, KING);
    // The table peaks at a1 and h8, which are dark. For a light-squared bishop the rank is
    // flipped, so a king on a8 reads the entry of a1 and gets 200.
    const Value corner =
        PushToCorners[is_dark(pos.square(strong, BISHOP)) ? king : flip_rank(king)];
    return for_side_to_move(pos, strong, KnownWinValue + king_closeness(pos) + corner);
}

Value EvaluateKRKP(const Position& pos, Color strong) {
    return for_side_to_move(pos, strong, rook_against_pawn(pos, strong));
}

Value EvaluateKRKB(const Position& pos, Color strong) {
    return for_side_to_move(pos, strong, weak_king_at_edge(pos, strong));
}

// The winning chances lie in cutting the knight off from its king.
Value EvaluateKRKN(const Position& pos, Color strong) {
    const Value apart = PushAway[distance(pos.square(~strong, KING), pos.square(~strong, KNIGHT))];
    return for_side_to_move(pos, strong, weak_king_at_edge(pos, strong) + apart);
}

// A supported rook's or bishop's pawn on the seventh rank holds the draw by stalemate.
Value EvaluateKQKP(const Position& pos, Color strong) {
    constexpr Bitboard DrawingFiles =
        FileBB[FILE_A] | FileBB[FILE_C] | FileBB[FILE_F] | FileBB[FILE_H];
    const Square pawn = pos.square(~strong, PAWN);
    const bool drawish = relative_rank(~strong, pawn) == RANK_7 && contains(DrawingFiles, pawn)
                         && distance(pos.square(~strong, KING), pawn) == 1;
    // In the drawish case only king closeness is left, at most 100.
    const Value material = drawish ? 0 : QueenValueEg - PawnValueEg;
    return for_side_to_move(pos, strong, material + king_closeness(pos));
}

Value EvaluateKQKR(const Position& pos, Color strong) {
    const Value material = QueenValueEg - RookValueEg;
    return for_side_to_move(pos, strong,
                            material + weak_king_at_edge(pos, strong) + king_closeness(pos));
}

Value EvaluateKXK(const Position& pos, Color strong) {
    // evaluate() must not be called in check, so a weak side without a move is stalemated. This
    // comes first because the terms below would report a large win.
    if (pos.side_to_move != strong && !has_legal_move(pos)) return 0;

    Value value = pos.non_pawn_material(strong) + PawnValueEg * pos.count(strong, PAWN)
                  + weak_king_at_edge(pos, strong) + king_closeness(pos);
    // The cap keeps a big material sum just below the mate range, so that it cannot pass for a
    // mate score.
    if (can_force_mate(pos, strong)) value = std::min(value + KnownWinValue, MateInMaxPlyValue - 1);
    return for_side_to_move(pos, strong, value);
}

} // namespace tessary
