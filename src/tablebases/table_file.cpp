/*
 * Reads the layout of a table file once, then looks up positions in it. Parsing moves a single
 * reader through header, encodings and decoder data, so the order of these steps is the file's
 * own. A lookup first makes a view, which says whether colours are exchanged, which side moves and
 * which section applies. It then collects the squares in the section's piece order, encodes them
 * as an index and has the decoder unpack the value there.
 */
#include "tablebases/table_file.h"

namespace tessary {
namespace {

// By TableKind.
constexpr std::array<std::uint32_t, 2> Magic = {0x5D23E871, 0xA50C66D7};

enum FileFlag { SPLIT = 1, FOUR_FILES = 2 };
// STORED_SIDE is the lowest bit, so that it compares directly with View::side.
enum DtzFlag { STORED_SIDE = 1, MAPPED = 2, WINS_IN_PLIES = 4, LOSSES_IN_PLIES = 8 };

// Both by result, from WDL_LOSS: its value map, and the flag that says it is counted in plies.
constexpr std::array<int, 5> wdl_to_map = {1, 3, 0, 2, 0};
constexpr std::array<int, 5> pa_flags = {LOSSES_IN_PLIES, 0, 0, 0, WINS_IN_PLIES};

} // namespace

std::unique_ptr<TableFile> TableFile::parse(const TableSignature& signature, TableKind kind,
                                            MappedFile file) {
    // The table takes over the mapping before anything is read, because its sections keep byte
    // ranges from it.
    std::unique_ptr<TableFile> table(new TableFile(signature, kind, std::move(file)));
    ByteReader reader(table->mapping.bytes());
    // The steps do not check for the end of the data as they go, so the reader is asked once after
    // the last of them.
    if (!table->read_header(reader) || !table->read_decoders(reader) || !reader.ok())
        return nullptr;
    return table;
}

bool TableFile::read_header(ByteReader& reader) {
    if (reader.u32() != Magic[kind]) return false;

    const std::uint8_t flags = reader.u8();
    if (bool(flags & FOUR_FILES) != signature.has_pawns) return false;
    if (kind == WDL_TABLE) {
        sides = flags & SPLIT ? 2 : 1;
        // One side is enough for equal material, where view_of gives side 0 for both colours.
        // Otherwise side 1 can come up and needs its own section.
        if (sides == 1 && !signature.symmetric) return false;
    }

    for (File file = FILE_A; file <= (signature.has_pawns ? FILE_D : FILE_A); ++file)
        if (!read_encodings(reader, file)) return false;
    reader.align(2);

    // The leading pawns choose the section, so they must be the same in all of them.
    return !signature.has_pawns || std::ranges::all_of(sections, [&](const Section& section) {
        // view_of places the leading pawns by the first section's piece, before it knows the file.
        return section.encoding.pieces[0] == sections[0].encoding.pieces[0];
    });
}

// Each byte serves both sides: the low nibble the first, the high nibble the second.
bool TableFile::read_encodings(ByteReader& reader, File file) {
    const std::uint8_t order = reader.u8();
    // pawn_count[1] is nonzero just when both sides have pawns, and only then is there a second
    // order byte. Without it, both nibbles read as 15.
    const std::uint8_t order2 = signature.pawn_count[1] ? reader.u8() : 0xFF;
    const auto codes =
        table_of<MaxTablePieces>([&](int i) { return i < signature.num ? reader.u8() : 0; });

    for (int side = 0; side < sides; ++side) {
        // For the byte 0x2B, side 0 gets 11 and side 1 gets 2.
        const auto nibble = [side](int byte) { return byte >> 4 * side & 15; };
        const auto pieces =
            table_of<MaxTablePieces>([&](int i) { return Piece(nibble(codes[i])); });
        const auto encoding =
            make_encoding(signature, pieces, {nibble(order), nibble(order2)}, file);
        if (!encoding) return false;
        sections.emplace_back().encoding = *encoding;
    }
    return true;
}

// Each kind of data is stored for all sections in a row before the next kind begins. The loops
// therefore cannot be merged or reordered without reading from the wrong place.
bool TableFile::read_decoders(ByteReader& reader) {
    for (Section& section : sections)
        if (!section.decoder.setup_pairs(reader, section.encoding.size, kind == WDL_TABLE))
            return false;

    // A mapped section has four maps, each a length byte followed by that many entries. Other
    // sections take up no bytes here.
    for (Section& section : sections)
        if (kind == DTZ_TABLE && (section.decoder.flags() & MAPPED))
            for (Bytes& map : section.value_maps) map = reader.take(reader.u8());
    reader.align(2);

    for (Section& section : sections) section.decoder.take_index_table(reader);
    for (Section& section : sections) section.decoder.take_size_table(reader);
    for (Section& section : sections) section.decoder.take_block_data(reader);
    return true;
}

// With equal material only white to move is stored; otherwise only the named side as white.
TableFile::View TableFile::view_of(const Position& pos) const {
    const bool black_to_move = pos.side_to_move == BLACK;
    const bool flipped =
        signature.symmetric ? black_to_move : pos.state->material_key != signature.key;

    // Side 0 means that the side named first is to move. In KRPvKR with the pawn on black's side,
    // the view is flipped, so black to move gives side 0 and white to move gives side 1.
    View view{flipped, black_to_move != flipped};
    if (signature.has_pawns) {
        place(pos, sections[0].encoding.pieces[0], view);
        view.file = choose_leading_pawn(signature, view.squares);
    }
    return view;
}

// Appends the squares of all pieces of one kind.
void TableFile::place(const Position& pos, Piece stored, View& view) const {
    const Piece pc = view.flipped ? ~stored : stored;
    // Pawns give the board a direction, so exchanged colours need mirrored ranks. Without pawns
    // the unmirrored squares describe an equivalent position.
    for (const Square s : SquaresOf(pos.pieces(color_of(pc), type_of(pc))))
        view.squares[view.placed++] = view.flipped && signature.has_pawns ? flip_rank(s) : s;
}

const TableFile::Section& TableFile::section_of(const View& view) const {
    // With two sides, file 2 and side 1 lead to section 5. A distance file has one section per
    // file, so the side is left out.
    return sections[view.file * sides + (kind == WDL_TABLE ? view.side : 0)];
}

// The view is a copy that this method completes, starting after any leading pawns already placed.
// Each call to place moves on by a whole kind of piece, which requires the position to have the
// table's material.
std::optional<std::uint8_t> TableFile::stored_value(const Position& pos, View view) const {
    const Section& section = section_of(view);
    while (view.placed < signature.num) place(pos, section.encoding.pieces[view.placed], view);

    const auto encode = signature.has_pawns ? encode_pawn : encode_piece;
    return section.decoder.decompress_pairs(encode(signature, section.encoding, view.squares));
}

std::optional<Wdl> TableFile::read_wdl(const Position& pos) const {
    const auto value = stored_value(pos, view_of(pos));
    // Stored values 0 to 4 stand for WDL_LOSS to WDL_WIN, so 3 is a cursed win. Larger ones give
    // nothing.
    if (!value || *value + WDL_LOSS > WDL_WIN) return std::nullopt;
    return Wdl(*value + WDL_LOSS);
}

bool TableFile::stores_side_to_move(const Position& pos) const {
    const View view = view_of(pos);
    // A symmetric table without pawns serves both colours, since view_of turns either into side 0.
    // In other tables the flag is taken from the position's own section, as it may differ between
    // files.
    return (signature.symmetric && !signature.has_pawns)
           || (section_of(view).decoder.flags() & STORED_SIDE) == view.side;
}

std::optional<int> TableFile::read_dtz(const Position& pos, Wdl wdl) const {
    const View view = view_of(pos);
    const Section& section = section_of(view);
    const auto value = stored_value(pos, view);
    if (!value) return std::nullopt;

    int distance = *value;
    if (section.decoder.flags() & MAPPED) {
        // The stored value is a position in the map for this result, and one beyond the map's end
        // gives nothing.
        ByteReader map(section.value_maps[wdl_to_map[wdl - WDL_LOSS]], *value);
        distance = map.u8();
        if (!map.ok()) return std::nullopt;
    }
    // Without the flag for plies the count is in full moves: 7 becomes 14 plies. Cursed wins and
    // blessed losses have no such flag and are doubled in each case.
    return section.decoder.flags() & pa_flags[wdl - WDL_LOSS] ? distance : 2 * distance;
}

} // namespace tessary
