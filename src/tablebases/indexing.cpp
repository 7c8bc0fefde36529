/*
 * Turns the squares of a table's pieces into an index, a mixed-radix number with one digit per
 * group. make_encoding() does the part that does not depend on the squares: it checks the piece
 * order, then sets the group sizes in norm and the digit weights in factor. The encode functions
 * mirror their own copy of the squares, number the leading group and add the other digits. With
 * pawns, choose_leading_pawn() comes first, since it reorders the squares and its file selects the
 * encoding.
 */
#include "tablebases/indexing.h"

#include <span>
#include <utility>

#include "tablebases/index_tables.h"

namespace tessary {
namespace {

constexpr int PawnSquares = 48;

// The number of like pieces in a row from the given place on.
int run_length(const TableSignature& table, const StoredPieces& pieces, int start) {
    int end = start;
    while (end < table.num && pieces[end] == pieces[start]) ++end;
    return end - start;
}

// Exactly the table's pieces, with like pieces side by side.
bool lists_the_material(const TableSignature& table, const StoredPieces& pieces) {
    std::array<int, 16> missing = table.count;
    for (int i = 0; i < table.num;) {
        const int run = run_length(table, pieces, i);
        // A matched count drops to zero, so a second, separate run of the same piece compares 0
        // with at least 1 and fails.
        if (std::exchange(missing[pieces[i]], 0) != run) return false;
        i += run;
    }
    return true;
}

void group_like_pieces(const TableSignature& table, Encoding& e, int start) {
    for (int i = start; i < table.num; i += e.norm[i]) e.norm[i] = run_length(table, e.pieces, i);
}

// These two fill in the groups, and tell whether the right pieces lead.

bool set_norm_piece(const TableSignature& table, Encoding& e) {
    e.norm[0] = table.lead_kind == KINGS_LEAD ? 2 : 3;
    group_like_pieces(table, e, e.norm[0]);
    // The leading squares are numbered as those of distinct pieces, so none of these pieces may
    // have a like one in the table.
    return std::ranges::all_of(std::span(e.pieces).first(e.norm[0]),
                               [&](Piece pc) { return table.count[pc] == 1; });
}

bool set_norm_pawn(const TableSignature& table, Encoding& e) {
    group_like_pieces(table, e, 0);
    const auto [leading, others] = table.pawn_count;
    // The other side's pawns must follow at once, because calc_factors() looks for their group at
    // place pawn_count[0].
    return e.norm[0] == leading && type_of(e.pieces[0]) == PAWN
           && (others == 0 || type_of(e.pieces[leading]) == PAWN);
}

// Gives each group its digit. False when the order leaves a group without one.
bool calc_factors(const TableSignature& table, Encoding& e, GroupOrder order, int lead_placements) {
    const int leading = e.norm[0], other_pawns = table.pawn_count[1];
    const auto assign_digit = [&](int group, int placements) {
        e.factor[group] = e.size;
        e.size *= TableIndex(placements);
    };

    // The lowest digit has weight 1. With 31332 lead placements, order 0 and one more piece,
    // factor[0] is 1, factor[3] is 31332 and the size is 31332 * 61.
    e.size = 1;
    int next = leading + other_pawns;
    for (int digit = 0;; ++digit) {
        if (digit == order.order) {
            assign_digit(0, lead_placements);
        } else if (digit == order.order2 && other_pawns) {
            assign_digit(leading, binomial[other_pawns - 1][PawnSquares - leading]);
        } else if (next < table.num) {
            // The pieces listed earlier fill next squares, whichever digits their groups have, so
            // the range follows from the place in the list.
            assign_digit(next, binomial[e.norm[next] - 1][64 - next]);
            next += e.norm[next];
        } else {
            // Weights start at zero, which marks a group without a digit. That happens to the
            // leading group when order lies beyond the last digit, and to the pawns when order2
            // equals order.
            return e.factor[0] && (!other_pawns || e.factor[leading]);
        }
    }
}

void mirror(StoredSquares& squares, Square (*flip)(Square)) {
    for (Square& s : squares) s = flip(s);
}

// The digits of all groups behind the leading one. A square's number skips the squares that earlier
// groups have taken, and for pawns the first rank.
TableIndex encode_further_groups(const TableSignature& table, const Encoding& e,
                                 const StoredSquares& squares) {
    Bitboard taken = 0;
    TableIndex index = 0;
    for (int group = 0; group < table.num; group += e.norm[group]) {
        Bitboard members = 0;
        for (int i = 0; i < e.norm[group]; ++i) members |= square_bb(squares[group + i]);

        if (group != 0) {
            const int first_square = type_of(e.pieces[group]) == PAWN ? A2 : A1;
            int k = 0;
            for (const Square s : SquaresOf(members)) {
                // A pawn on square 28 behind one on 8 gets 28 - 8 - 1 = 19. Two like pieces
                // numbered 3 and 5 add 3 + 10 = 13 times the weight.
                const int number = int(s) - first_square - popcount(taken & (square_bb(s) - 1));
                index += TableIndex(binomial[k++][number]) * e.factor[group];
            }
        }
        taken |= members;
    }
    return index;
}

// Four ranges, by how many of the pieces stand on the diagonal before one stands off it.
int encode_three_unique(Square a, Square b, Square c) {
    constexpr int OneOnDiagonal = 6 * 63 * 62;
    constexpr int TwoOnDiagonal = OneOnDiagonal + 4 * 28 * 62;
    constexpr int AllOnDiagonal = TwoOnDiagonal + 4 * 7 * 28;
    static_assert(AllOnDiagonal + 4 * 7 * 6 == pivfac[THREE_UNIQUE_LEAD]);

    const int before_b = a < b, before_c = (a < c) + (b < c);
    // Mirroring has left 6 possible squares for a here. The highest result is (5 * 63 + 62) * 62 +
    // 61 = 23435, just below OneOnDiagonal.
    if (offdiag(a)) return (triangle[a] * 63 + int(b) - before_b) * 62 + int(c) - before_c;
    if (offdiag(b)) return OneOnDiagonal + (diag(a) * 28 + lower[b]) * 62 + int(c) - before_c;

    // Pieces numbered 0, 2 and 3 along the diagonal give pair 0 * 7 + 2 - 1 = 1 and the result
    // 31164 + 1 * 6 + 3 - 2 = 31171.
    const int pair = diag(a) * 7 + diag(b) - before_b;
    if (offdiag(c)) return TwoOnDiagonal + pair * 28 + lower[c];
    return AllOnDiagonal + pair * 6 + diag(c) - before_c;
}

} // namespace

std::optional<Encoding> make_encoding(const TableSignature& table, const StoredPieces& pieces,
                                      GroupOrder order, File file) {
    Encoding e{pieces};
    if (!lists_the_material(table, pieces)) return std::nullopt;
    if (!(table.has_pawns ? set_norm_pawn(table, e) : set_norm_piece(table, e)))
        return std::nullopt;

    const int lead_placements =
        table.has_pawns ? pfactor[e.norm[0] - 1][file] : pivfac[table.lead_kind];
    if (!calc_factors(table, e, order, lead_placements)) return std::nullopt;
    return e;
}

// Swapping is harmless to the piece order, as the leading pawns are all alike. On equal flap()
// values the earlier pawn stays in front.
File choose_leading_pawn(const TableSignature& table, StoredSquares& squares) {
    for (int i = 1; i < table.pawn_count[0]; ++i)
        if (flap(squares[i]) < flap(squares[0])) std::swap(squares[0], squares[i]);
    return edge_distance(file_of(squares[0]));
}

TableIndex encode_piece(const TableSignature& table, const Encoding& encoding,
                        StoredSquares squares) {
    if (file_of(squares[0]) >= FILE_E) mirror(squares, flip_file);
    if (rank_of(squares[0]) >= RANK_5) mirror(squares, flip_rank);

    const auto leading = std::span(squares).first(encoding.norm[0]);
    // The first leading piece off the diagonal decides the side. When all of them stand on it, the
    // board stays as it is, wherever the other groups are.
    const auto first_off_diagonal = std::ranges::find_if(leading, offdiag);
    if (first_off_diagonal != leading.end() && offdiag(*first_off_diagonal) > 0)
        mirror(squares, flipdiag);

    const int lead = table.lead_kind == KINGS_LEAD
                         ? KK_idx[triangle[squares[0]]][squares[1]]
                         : encode_three_unique(squares[0], squares[1], squares[2]);
    return TableIndex(lead) * encoding.factor[0] + encode_further_groups(table, encoding, squares);
}

TableIndex encode_pawn(const TableSignature& table, const Encoding& encoding,
                       StoredSquares squares) {
    // Pawns have a direction, so the ranks and the diagonal offer no symmetry here.
    if (file_of(squares[0]) >= FILE_E) mirror(squares, flip_file);

    // As bits of a set, the further leading pawns come out sorted by their numbers.
    const int further_pawns = table.pawn_count[0] - 1;
    Bitboard numbers = 0;
    for (int i = 1; i <= further_pawns; ++i) numbers |= Bitboard(1) << ptwist(squares[i]);

    int lead = pawnidx[further_pawns][flap(squares[0])];
    // Each step clears the lowest bit. Numbers 2 and 5 add 2 + 10 = 12 to the base for the leading
    // pawn's square.
    for (int k = 0; numbers; numbers &= numbers - 1) lead += binomial[k++][lsb(numbers)];
    return TableIndex(lead) * encoding.factor[0] + encode_further_groups(table, encoding, squares);
}

} // namespace tessary
