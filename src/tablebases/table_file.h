// One Syzygy file: its layout, and the value that it stores for a position.
#pragma once

#include <memory>

#include "board/position.h"
#include "platform/mapped_file.h"
#include "tablebases/pairs.h"

namespace tessary {

// For the side to move. The 50-move rule spoils a cursed win and saves a blessed loss.
enum Wdl : int { WDL_LOSS = -2, WDL_BLESSED_LOSS, WDL_DRAW, WDL_CURSED_WIN, WDL_WIN };

constexpr Wdl operator-(Wdl wdl) { return Wdl(-int(wdl)); }

// Win/draw/loss, and distance to the next move that zeroes the 50-move counter.
enum TableKind { WDL_TABLE, DTZ_TABLE };

constexpr std::string_view suffix_of(TableKind kind) {
    return kind == WDL_TABLE ? ".rtbw" : ".rtbz";
}

class TableFile {
public:
    // Null when the file is damaged. The signature must outlive the result.
    static std::unique_ptr<TableFile> parse(const TableSignature& signature, TableKind kind,
                                            MappedFile file);

    // A position must have the table's material, in either colours. The stored values take no
    // account of captures, and a damaged file may give nothing.
    std::optional<Wdl> read_wdl(const Position& pos) const;

    // A distance file holds only one side to move.
    bool stores_side_to_move(const Position& pos) const;

    // The plies that come before the zeroing move, in a position that is not drawn.
    std::optional<int> read_dtz(const Position& pos, Wdl wdl) const;

private:
    // The array of one side to move and, with pawns, of one file of the leading pawn.
    struct Section {
        Encoding encoding;
        PairsDecoder decoder;
        std::array<Bytes, 4> value_maps; // From stored value to distance, by kind of result.
    };

    // How a position lies in the table.
    struct View {
        bool flipped; // The colours are exchanged.
        int side;
        File file = FILE_A;
        StoredSquares squares = {};
        int placed = 0;
    };

    TableFile(const TableSignature& table, TableKind table_kind, MappedFile file)
        : signature(table), kind(table_kind), mapping(std::move(file)) {}

    bool read_header(ByteReader& reader);
    bool read_encodings(ByteReader& reader, File file);
    bool read_decoders(ByteReader& reader);

    View view_of(const Position& pos) const;
    void place(const Position& pos, Piece stored, View& view) const;
    const Section& section_of(const View& view) const;
    std::optional<std::uint8_t> stored_value(const Position& pos, View view) const;

    const TableSignature& signature;
    const TableKind kind;
    const MappedFile mapping;
    int sides = 1;
    std::vector<Section> sections; // By file, then side: the order in which they are stored.
};

} // namespace tessary
