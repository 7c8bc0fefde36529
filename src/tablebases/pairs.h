// The compression of the Syzygy format.
//
// An array of byte values is cut into blocks. A block is a stream of canonical Huffman codes, and
// a code's symbol stands for one value or, recursively, for a pair of symbols. The size table tells
// how many values each block holds, and the index table gives a starting point for every so many
// values.
#pragma once

#include <optional>
#include <vector>

#include "platform/byte_reader.h"
#include "tablebases/indexing.h"

namespace tessary {

class PairsDecoder {
public:
    // Reads the header of an array of table_size values. False when the header makes no sense.
    bool setup_pairs(ByteReader& file, TableIndex table_size, bool is_wdl);

    // A file holds the index tables of all its decoders, then the size tables, then the data.
    void take_index_table(ByteReader& file) { index_table = file.take(index_table_bytes); }
    void take_size_table(ByteReader& file) { size_table = file.take(size_table_bytes); }
    void take_block_data(ByteReader& file);

    std::uint8_t flags() const { return header_flags; }

    // Nothing when the file turns out to be damaged at that place.
    std::optional<std::uint8_t> decompress_pairs(TableIndex index) const;

private:
    static constexpr unsigned Leaf = 0xFFF;

    struct Symbol {
        std::uint16_t left, right; // A leaf has its value in left.
        int length = Unknown;      // The number of values that it stands for.

        static constexpr int Unknown = 0, Invalid = -1;
    };

    struct Place {
        std::uint64_t block;
        int offset;
    };

    bool read_code_lengths(ByteReader& file);
    bool read_symbols(ByteReader& file);
    int calc_symlen(unsigned symbol);

    std::optional<Place> locate(TableIndex index) const;
    std::uint8_t expand(unsigned symbol, int offset) const;

    std::uint8_t header_flags = 0;
    std::optional<std::uint8_t> constant; // Then there is nothing else.

    int block_shift = 0, index_shift = 0;
    std::uint64_t index_table_bytes = 0, size_table_bytes = 0, block_data_bytes = 0;
    Bytes index_table, size_table, block_data;

    // By code length - min_code_len: the lowest code, left-aligned, and its symbol.
    int min_code_len = 0;
    std::vector<std::uint64_t> code_base;
    std::vector<std::uint16_t> first_symbol;
    std::vector<Symbol> symbols;
};

} // namespace tessary
