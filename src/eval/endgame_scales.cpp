/*
 * Recognises endings in which the strong side's extra material is worth less than it seems, or in
 * some rook endings more, and answers with a factor in 64ths. A known draw gives ScaleDraw, a
 * graded case a number, and ScaleNone means that no pattern matched. The functions read the
 * position without changing it and share no state. The material has to fit before the call,
 * because square() takes the first entry of a piece list without checking that there is one. Some
 * tests use normalised squares and others real squares with relative ranks; the two must not be
 * mixed in one comparison.
 */
#include "eval/endgame.h"

namespace tessary {
namespace {

// By the relative rank of the more advanced pawn.
constexpr std::array<ScaleFactor, 8> KRPPKRPScaleFactors = {0, 9, 10, 14, 21, 44, 0, 0};

ScaleFactor draw_if(bool drawn) { return drawn ? ScaleDraw : ScaleNone; }

// Also true of an empty set, so a caller that needs a pawn must check for one itself.
bool all_on_file(Bitboard pawns, File f) { return !(pawns & ~FileBB[f]); }

// Uses the real occupancy, so a path square hidden behind another piece does not count.
Bitboard weak_bishop_attacks(const Position& pos, Color strong) {
    return bishop_attacks(pos.square(~strong, BISHOP), pos.pieces());
}

// The weak king stands in the only pawn's way, and the bishop cannot drive it off in time.
bool king_blockades_pawn(const Position& pos, Color strong) {
    const Square king = pos.square(~strong, KING);
    // On a square of the colour the bishop never visits the king cannot be checked away. On the
    // bishop's own colour it must stand no higher than the relative sixth rank.
    return contains(ForwardBB[strong][pos.square(strong, PAWN)], king)
           && (opposite_colors(king, pos.square(strong, BISHOP))
               || relative_rank(strong, king) <= RANK_6);
}

// Rook and pawn against rook, normalised so that white has the pawn, on the queen side.
struct RookEnding {
    RookEnding(const Position& pos, Color strong)
        : wk(normalized_square(pos, strong, strong, KING)),
          wr(normalized_square(pos, strong, strong, ROOK)),
          pawn(normalized_square(pos, strong, strong, PAWN)),
          bk(normalized_square(pos, strong, ~strong, KING)),
          br(normalized_square(pos, strong, ~strong, ROOK)), tempo(pos.side_to_move == strong) {}

    // Squares are numbered rank by rank, so wk <= H5 means the first five ranks. The black rook
    // holds the sixth rank, or, against a pawn no further than the third, the white rook must not
    // be there.
    bool third_rank_defence() const {
        return rank <= RANK_5 && distance(bk, queening) <= 1 && wk <= H5
               && (rank_of(br) == RANK_6 || (rank <= RANK_3 && rank_of(wr) != RANK_6));
    }

    // White's move counts as one king step up: on the sixth rank the king passes this test with
    // black to move, but not with white to move.
    bool checks_from_behind() const {
        return rank == RANK_6 && distance(bk, queening) <= 1 && rank_of(wk) + tempo <= RANK_6
               && (rank_of(br) == RANK_1 || (!tempo && file_distance(br, pawn) >= 3));
    }

    bool king_holds_queening_square() const {
        return rank >= RANK_6 && bk == queening && rank_of(br) == RANK_1
               && (!tempo || distance(wk, pawn) >= 2);
    }

    bool rook_is_stuck_in_corner() const {
        return pawn == A7 && wr == A8 && (bk == G7 || bk == H7) && file_of(br) == FILE_A
               && (rank_of(br) <= RANK_3 || file_of(wk) >= FILE_D || rank_of(wk) <= RANK_5);
    }

    // Even after using its move, the white king must not stand next to the pawn or the black rook.
    // At distance 2 from both, black holds if it is to move, but not if white is.
    bool king_blocks_pawn() const {
        return rank <= RANK_5 && bk == pawn + NORTH && distance(wk, pawn) - tempo >= 2
               && distance(wk, br) - tempo >= 2;
    }

    bool rook_supports_pawn() const {
        return file_of(pawn) != FILE_A && file_of(wr) == file_of(pawn);
    }
    // The margin is two king moves, or one with white to move. If the black king is 4 away, the
    // white king may be 2 away when on move, and otherwise 1.
    bool wins_race_to(Square s) const { return distance(wk, s) < distance(bk, s) - 2 + tempo; }
    bool arrives_before_rook_is_hit(Square s) const {
        return distance(wk, s) < distance(bk, wr) + tempo;
    }

    bool wins_from_seventh_rank() const {
        return rank == RANK_7 && rook_supports_pawn() && wr != queening && wins_race_to(queening)
               && arrives_before_rook_is_hit(queening);
    }

    bool wins_with_rook_behind() const {
        // wr < pawn means behind the pawn only because both are known to share a file.
        const Square ahead = pawn + NORTH;
        return rook_supports_pawn() && wr < pawn && wins_race_to(queening) && wins_race_to(ahead)
               && (distance(bk, wr) + tempo >= 3
                   || (arrives_before_rook_is_hit(queening) && arrives_before_rook_is_hit(ahead)));
    }

    // Members are initialised in the order of declaration, so rank and queening must stay below
    // pawn, from which they are computed.
    const Square wk, wr, pawn, bk, br;
    const int tempo;
    const Rank rank = rank_of(pawn);
    const Square queening = make_square(file_of(pawn), RANK_8);
};

// Rook's pawns whose queening square the bishop does not control and the weak king does.
bool has_wrong_bishop(const Position& pos, Color strong, File f) {
    const Square queening = make_square(f, relative_rank(strong, RANK_8));
    return all_on_file(pos.pieces(strong, PAWN), f)
           && opposite_colors(queening, pos.square(strong, BISHOP))
           && distance(queening, pos.square(~strong, KING)) <= 1;
}

// Only knight's pawns are left, blocked by one on its starting square with its king at hand.
bool has_knight_file_fortress(const Position& pos, Color strong, File f) {
    const Color weak = ~strong;
    // Pawns of both colours must share the file. The count also ensures that rearmost() below gets
    // a non-empty set.
    if (!all_on_file(pos.pieces(PAWN), f) || pos.non_pawn_material(weak) || !pos.count(weak, PAWN))
        return false;

    const Square blocker = rearmost(weak, pos.pieces(weak, PAWN)), king = pos.square(weak, KING);
    // The weak king may be at most 2 from the blocker and no further than the strong king. With
    // the strong king next to the blocker, the weak king must be next to it too.
    return relative_rank(strong, blocker) == RANK_7
           && contains(pos.pieces(strong, PAWN), blocker - up(strong))
           && (opposite_colors(pos.square(strong, BISHOP), blocker) || pos.count(strong, PAWN) == 1)
           && relative_rank(strong, king) >= RANK_7
           && distance(blocker, king) <= std::min(2, distance(blocker, pos.square(strong, KING)));
}

} // namespace

// Normalising makes A7 stand for the seventh-rank square of either rook's pawn of either colour.
ScaleFactor ScaleKNPK(const Position& pos, Color strong) {
    return draw_if(normalized_square(pos, strong, strong, PAWN) == A7
                   && distance(normalized_square(pos, strong, ~strong, KING), A8) <= 1);
}

ScaleFactor ScaleKNPKB(const Position& pos, Color strong) {
    const Square pawn = pos.square(strong, PAWN);
    if (!(weak_bishop_attacks(pos, strong) & ForwardBB[strong][pawn])) return ScaleNone;
    // The distance itself is the factor: a king 3 squares from the pawn leaves 3/64 of the
    // advantage.
    return distance(pos.square(~strong, KING), pawn);
}

ScaleFactor ScaleKRPKR(const Position& pos, Color strong) {
    const RookEnding e(pos, strong);
    // Draws are tested first, so they take precedence over the winning patterns below.
    if (e.third_rank_defence() || e.checks_from_behind() || e.king_holds_queening_square()
        || e.rook_is_stuck_in_corner() || e.king_blocks_pawn())
        return ScaleDraw;

    const int king_way = distance(e.wk, e.queening), pawn_way = distance(e.pawn, e.queening);
    if (e.wins_from_seventh_rank()) return ScaleMax - 2 * king_way;
    // Factors above 64 enlarge the advantage. Pawn and king both 2 from the queening square give
    // 128 - 16 - 4 = 108.
    if (e.wins_with_rook_behind()) return ScaleMax - 8 * pawn_way - 2 * king_way;

    // The pawn is still far back, and the defending king is somewhere in front of it.
    if (e.rank <= RANK_4 && e.bk > e.pawn) {
        const int kings_apart = distance(e.wk, e.bk);
        if (file_distance(e.bk, e.pawn) == 0) return 10;
        // The further apart the kings, the less is left: 18 at distance 3, 10 at distance 7. At 2
        // or less no decision is taken.
        if (file_distance(e.bk, e.pawn) == 1 && kings_apart > 2) return 24 - 2 * kings_apart;
    }
    return ScaleNone;
}

// The bishop can build a fortress, but only against a rook's pawn.
ScaleFactor ScaleKRPKB(const Position& pos, Color strong) {
    const Square pawn = pos.square(strong, PAWN), king = pos.square(~strong, KING);
    const Square bishop = pos.square(~strong, BISHOP);
    if (edge_distance(file_of(pawn)) != 0) return ScaleNone;

    const Direction ahead = up(strong);
    const Rank rank = relative_rank(strong, pawn);
    const int from_corner =
        distance(king, make_square(file_of(pawn), relative_rank(strong, RANK_8)));

    if (rank == RANK_5 && !opposite_colors(bishop, pawn)) {
        // The weak king sits in the corner with the strong king two ranks below it on the same
        // file, as on A8 and A6.
        const bool trapped = from_corner == 0 && king == pos.square(strong, KING) + ahead + ahead;
        return from_corner > 2 || trapped ? 48 : 24;
    }
    // This lookup takes no occupancy, so pieces standing between the bishop and the square ahead
    // of the pawn are ignored.
    if (rank == RANK_6 && from_corner <= 1 && contains(PseudoAttacks[BISHOP][bishop], pawn + ahead)
        && file_distance(bishop, pawn) >= 2)
        return 8;
    return ScaleNone;
}

ScaleFactor ScaleKBPKB(const Position& pos, Color strong) {
    const Square pawn = pos.square(strong, PAWN), bishop = pos.square(~strong, BISHOP);
    if (king_blockades_pawn(pos, strong)) return ScaleDraw;
    // The blockade above holds for bishops of either colour; the draws below need opposite ones.
    if (!opposite_colors(pos.square(strong, BISHOP), bishop)) return ScaleNone;

    const Bitboard path = ForwardBB[strong][pawn];
    return draw_if(relative_rank(strong, pawn) <= RANK_5 || (path & pos.pieces(~strong, KING))
                   || ((path & weak_bishop_attacks(pos, strong)) && distance(bishop, pawn) >= 3));
}

ScaleFactor ScaleKBPKN(const Position& pos, Color strong) {
    return draw_if(king_blockades_pawn(pos, strong));
}

// With opposite bishops, king and bishop hold two pawns on squares that cannot be attacked.
ScaleFactor ScaleKBPPKB(const Position& pos, Color strong) {
    const Square king = pos.square(~strong, KING), bishop = pos.square(~strong, BISHOP);
    const Square strong_bishop = pos.square(strong, BISHOP);
    if (!opposite_colors(strong_bishop, bishop) || !opposite_colors(strong_bishop, king))
        return ScaleNone;

    // The order of a piece list says nothing about rank, so the pawns are sorted here. The tests
    // below rely on front being at least as advanced as rear.
    Square rear = pos.squares(strong, PAWN)[0], front = pos.squares(strong, PAWN)[1];
    if (relative_rank(strong, rear) > relative_rank(strong, front)) std::swap(rear, front);
    if (file_distance(rear, front) == 0) return draw_if(contains(ForwardBB[strong][front], king));
    if (file_distance(rear, front) > 1) return ScaleNone;

    // With white pawns on B4 and C5, ahead is C6 and beside is B5. A king on one of them draws if
    // the bishop guards or occupies the other.
    const Square ahead = front + up(strong), beside = make_square(file_of(rear), rank_of(front));
    const Bitboard guarded = weak_bishop_attacks(pos, strong) | square_bb(bishop);
    return draw_if((king == ahead && (contains(guarded, beside) || rank_distance(rear, front) >= 2))
                   || (king == beside && contains(guarded, ahead)));
}

// No pawn is passed, and the weak king stands in front of both.
ScaleFactor ScaleKRPPKRP(const Position& pos, Color strong) {
    const Square king = pos.square(~strong, KING);
    Rank front = RANK_1;
    for (const Square pawn : pos.squares(strong, PAWN)) {
        const Bitboard ahead = PassedPawnMask[strong][pawn];
        // A pawn on the seventh rank fails here, since no enemy pawn can stand on the last rank.
        // The closing zeros of the table are therefore not reached.
        if (!(ahead & pos.pieces(~strong, PAWN)) || !contains(ahead, king)) return ScaleNone;
        front = std::max(front, relative_rank(strong, pawn));
    }
    // Pawns on the relative third and fifth ranks give index 4, and so 21/64.
    return KRPPKRPScaleFactors[front];
}

ScaleFactor ScaleKBPsK(const Position& pos, Color strong) {
    // The file of one pawn is enough, because both helpers check that the others share it.
    const File f = file_of(lsb(pos.pieces(strong, PAWN)));
    return draw_if((edge_distance(f) == 0 && has_wrong_bishop(pos, strong, f))
                   || (edge_distance(f) == 1 && has_knight_file_fortress(pos, strong, f)));
}

// A rook on the third rank, guarded by a pawn that the king guards, keeps the other king out.
ScaleFactor ScaleKQKRPs(const Position& pos, Color strong) {
    const Color weak = ~strong;
    const Square king = pos.square(weak, KING), rook = pos.square(weak, ROOK);
    // Ranks are counted from the weak side here. Looking from the rook with the strong side's pawn
    // attacks finds the squares from which a weak pawn guards it: for white, king G1, pawn F2 and
    // rook E3 fit.
    return draw_if(relative_rank(weak, king) <= RANK_2 && relative_rank(weak, rook) == RANK_3
                   && relative_rank(weak, pos.square(strong, KING)) >= RANK_4
                   && (pos.pieces(PAWN) & king_attacks(king) & pawn_attacks(strong, rook)));
}

// Rook's pawns with the king in front of them all.
ScaleFactor ScaleKPsK(const Position& pos, Color strong) {
    const Bitboard pawns = pos.pieces(strong, PAWN);
    // The mask is taken from the weak king looking towards the pawns, so a pawn outside it has
    // already got level with the king or past it.
    return draw_if((all_on_file(pawns, FILE_A) || all_on_file(pawns, FILE_H))
                   && !(pawns & ~PassedPawnMask[~strong][pos.square(~strong, KING)]));
}

// What is drawn without the weak pawn is taken to be drawn with it, unless ours is far advanced.
ScaleFactor ScaleKPKP(const Position& pos, Color strong) {
    const Square pawn = normalized_square(pos, strong, strong, PAWN);
    if (rank_of(pawn) >= RANK_5 && file_of(pawn) != FILE_A) return ScaleNone;
    // A win without the weak pawn gives ScaleNone, as that pawn may still matter.
    return draw_if(!lone_pawn_wins(pos, strong));
}

} // namespace tessary
