// Well-formed table files of a few bytes, in which all positions of a side have the same value.
#pragma once

#include "support/bytes.h"
#include "tablebases/table_file.h"

namespace tessary::test {

inline int files_of(const TableSignature& table) { return table.has_pawns ? 4 : 1; }

inline ByteWriter table_header(const TableSignature& table, std::uint32_t magic, bool split) {
    std::vector<Piece> pieces;
    for (const Color c : Colors)
        for (const PieceType pt : PieceTypes)
            pieces.insert(pieces.end(), table.count[make_piece(c, pt)], make_piece(c, pt));
    // Pawns lead, and otherwise the pieces that occur once.
    std::ranges::stable_sort(
        pieces, {}, [&](Piece pc) { return std::pair(type_of(pc) != PAWN, table.count[pc]); });

    ByteWriter out;
    out.put(magic, 4).put(split + 2 * table.has_pawns);
    for (int file = 0; file < files_of(table); ++file) {
        out.put(0x00);
        if (table.pawn_count[1]) out.put(0x11);
        for (const Piece pc : pieces) out.put(pc * 0x11);
    }
    return out.align(2);
}

// The results with the first-named side to move, and with the other.
inline std::string tiny_wdl_file(std::string_view name, int first, int second) {
    const TableSignature table(name);
    ByteWriter out = table_header(table, 0x5D23E871, true);
    for (int file = 0; file < files_of(table); ++file)
        out.put(0x80).put(first + 2).put(0x80).put(second + 2);
    return out.align(64).text;
}

struct TinyDistances {
    int stored_side = 0;
    bool in_plies = false;
    std::array<int, 4> values = {10, 20, 30, 40}; // Win, loss, cursed win, blessed loss.
};

inline std::string tiny_dtz_file(std::string_view name, const TinyDistances& distances = {}) {
    const TableSignature table(name);
    ByteWriter out = table_header(table, 0xA50C66D7, false);
    for (int file = 0; file < files_of(table); ++file)
        out.put(0x82 + distances.stored_side + 12 * distances.in_plies).put(0);
    for (int file = 0; file < files_of(table); ++file)
        for (const int value : distances.values) out.put(1).put(value);
    return out.align(64).text;
}

} // namespace tessary::test
