// From a placement of the pieces to its number in a table.
//
// The pieces are taken in an order that the file prescribes, and fall into groups: the leading
// group, then like pieces together. Each group's placement is one digit of the index. The board is
// mirrored until the leading group stands in its canonical place, so that symmetric placements
// share an index.
#pragma once

#include <optional>

#include "tablebases/signature.h"

namespace tessary {

using TableIndex = std::uint64_t;

// Both in the order of the file.
using StoredPieces = std::array<Piece, MaxTablePieces>;
using StoredSquares = std::array<Square, MaxTablePieces>;

// Which digit, counted from the least significant, belongs to the leading group, and which to the
// other side's pawns.
struct GroupOrder {
    static constexpr int None = 15;

    int order;
    int order2 = None;
};

struct Encoding {
    StoredPieces pieces = {};
    // By the place of a group's first piece: the group's size, and the weight of its digit.
    std::array<int, MaxTablePieces> norm = {};
    std::array<TableIndex, MaxTablePieces> factor = {};
    TableIndex size = 0;
};

// Nothing when the pieces or the order do not fit the table. A table with pawns has an encoding
// for each of the files a to d on which its leading pawn can stand.
std::optional<Encoding> make_encoding(const TableSignature& table, const StoredPieces& pieces,
                                      GroupOrder order, File file);

// Moves the pawn nearest to the edge to the front of the leading pawns, and returns its file
// folded to a to d.
File choose_leading_pawn(const TableSignature& table, StoredSquares& squares);

TableIndex encode_piece(const TableSignature& table, const Encoding& encoding,
                        StoredSquares squares);

// After choose_leading_pawn().
TableIndex encode_pawn(const TableSignature& table, const Encoding& encoding,
                       StoredSquares squares);

} // namespace tessary
