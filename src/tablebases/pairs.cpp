#include "tablebases/pairs.h"

namespace tessary {
namespace {

constexpr std::uint8_t ConstantFlag = 0x80;
constexpr std::size_t IndexEntryBytes = 6, SizeEntryBytes = 2, DataAlignment = 64;

// The limits of the format.
constexpr int MaxShift = 32, MaxCodeLength = 32, MaxSymbolLength = 256;

// A window on a big-endian bit stream that always holds at least one whole code.
class BitStream {
public:
    BitStream(Bytes data, std::uint64_t start) : reader(data, start) {
        bits = std::uint64_t(reader.u32_big_endian()) << 32;
        bits |= reader.u32_big_endian();
    }

    std::uint64_t peek() const { return bits; }

    // Looking ahead can pass the end of the last block. No code lies there, and zeros are read.
    void skip(int count) {
        bits <<= count;
        missing += count;
        if (missing >= 32) {
            missing -= 32;
            bits |= std::uint64_t(reader.u32_big_endian()) << missing;
        }
    }

private:
    ByteReader reader;
    std::uint64_t bits;
    int missing = 0;
};

} // namespace

bool PairsDecoder::setup_pairs(ByteReader& file, TableIndex table_size, bool is_wdl) {
    header_flags = file.u8();
    if (header_flags & ConstantFlag) {
        const std::uint8_t value = file.u8();
        constant = is_wdl ? value : 0;
        return true;
    }

    block_shift = file.u8();
    index_shift = file.u8();
    const std::uint64_t extra_blocks = file.u8(), stored_blocks = file.u32();
    if (block_shift > MaxShift || index_shift > MaxShift || index_shift == 0) return false;

    index_table_bytes = IndexEntryBytes * (((table_size - 1) >> index_shift) + 1);
    size_table_bytes = SizeEntryBytes * (stored_blocks + extra_blocks);
    block_data_bytes = stored_blocks << block_shift;
    return read_code_lengths(file) && read_symbols(file);
}

bool PairsDecoder::read_code_lengths(ByteReader& file) {
    const int max_code_len = file.u8();
    min_code_len = file.u8();
    if (min_code_len == 0 || min_code_len > max_code_len || max_code_len > MaxCodeLength)
        return false;

    first_symbol.resize(std::size_t(max_code_len - min_code_len + 1));
    for (std::uint16_t& symbol : first_symbol) symbol = file.u16();

    // The longest codes start at zero, and each shorter length goes on where the longer one ends.
    code_base.assign(first_symbol.size(), 0);
    std::uint64_t code = 0;
    for (int i = max_code_len - min_code_len - 1; i >= 0; --i) {
        code = (code + first_symbol[i] - first_symbol[i + 1]) / 2;
        code_base[i] = code << (64 - min_code_len - i);
    }
    return true;
}

bool PairsDecoder::read_symbols(ByteReader& file) {
    const unsigned count = file.u16();
    if (count > Leaf) return false;

    symbols.resize(count);
    for (Symbol& symbol : symbols) {
        const unsigned low = file.u16(), high = file.u8();
        symbol.left = std::uint16_t(low & 0xFFF);
        symbol.right = std::uint16_t(low >> 12 | high << 4);
    }
    file.take(count % 2);

    for (unsigned symbol = 0; symbol < count; ++symbol)
        if (calc_symlen(symbol) == Symbol::Invalid) return false;
    return true;
}

int PairsDecoder::calc_symlen(unsigned symbol) {
    if (symbol >= symbols.size()) return Symbol::Invalid;
    Symbol& s = symbols[symbol];
    if (s.length != Symbol::Unknown) return s.length;
    if (s.right == Leaf) return s.length = 1;

    // Until its halves are known the symbol counts as invalid, which is what exposes a cycle.
    s.length = Symbol::Invalid;
    const int left = calc_symlen(s.left), right = calc_symlen(s.right);
    if (left > 0 && right > 0 && left + right <= MaxSymbolLength) s.length = left + right;
    return s.length;
}

void PairsDecoder::take_block_data(ByteReader& file) {
    file.align(DataAlignment);
    block_data = file.take(block_data_bytes);
}

// An index entry gives the place of the value in the middle of its range. From there the block
// sizes lead to the value wanted.
std::optional<PairsDecoder::Place> PairsDecoder::locate(TableIndex index) const {
    const std::uint64_t range = std::uint64_t(1) << index_shift;
    ByteReader entry(index_table, (index >> index_shift) * IndexEntryBytes);
    std::uint64_t block = entry.u32();
    std::int64_t offset = entry.u16() + std::int64_t(index & (range - 1)) - std::int64_t(range / 2);

    const auto values_in = [&](std::uint64_t b) {
        return ByteReader(size_table, b * SizeEntryBytes).u16() + 1;
    };
    const std::uint64_t blocks = size_table.size() / SizeEntryBytes;
    if (!entry.ok() || block >= blocks) return std::nullopt;
    while (offset < 0 && block > 0) offset += values_in(--block);
    while (block < blocks && offset >= values_in(block)) offset -= values_in(block++);

    if (offset < 0 || block >= std::uint64_t(block_data.size()) >> block_shift) return std::nullopt;
    return Place{block, int(offset)};
}

std::uint8_t PairsDecoder::expand(unsigned symbol, int offset) const {
    while (symbols[symbol].right != Leaf) {
        const Symbol& pair = symbols[symbol];
        const int left_length = symbols[pair.left].length;
        symbol = offset < left_length ? pair.left : pair.right;
        if (offset >= left_length) offset -= left_length;
    }
    return std::uint8_t(symbols[symbol].left);
}

std::optional<std::uint8_t> PairsDecoder::decompress_pairs(TableIndex index) const {
    if (constant) return constant;
    const std::optional<Place> place = locate(index);
    if (!place) return std::nullopt;

    BitStream stream(block_data, place->block << block_shift);
    for (int offset = place->offset;;) {
        // The last base is zero, so this search ends.
        int i = 0;
        while (stream.peek() < code_base[i]) ++i;
        const int length = min_code_len + i;

        const std::uint64_t number =
            first_symbol[i] + ((stream.peek() - code_base[i]) >> (64 - length));
        if (number >= symbols.size()) return std::nullopt;

        const auto symbol = unsigned(number);
        if (offset < symbols[symbol].length) return expand(symbol, offset);
        offset -= symbols[symbol].length;
        stream.skip(length);
    }
}

} // namespace tessary
