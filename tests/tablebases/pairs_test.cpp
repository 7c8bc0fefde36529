/*
 * Checks PairsDecoder on small arrays of values packed by hand. Header writes the part in front,
 * small_array() adds the index table, the sizes and the data of three blocks, and open() takes
 * these parts in the same order, giving nothing if the header is refused or the file is too short.
 * The decoder reads from the bytes it was opened on, so they must outlive it.
 */
#include "tablebases/pairs.h"

#include <gmock/gmock.h>

#include "platform/pages.h"
#include "support/bytes.h"

namespace tessary::test {
namespace {

// As the right half it marks a symbol that stands for a single value, held in the left half.
constexpr int Leaf = 0xFFF;

// first_symbols has one entry per code length, starting at min_code_len. In Small the codes of
// length 1 begin at symbol 2 and those of length 2 at symbol 0.
struct Header {
    int block_shift, index_shift;
    std::uint32_t blocks;
    int min_code_len;
    std::vector<int> first_symbols;
    std::vector<std::pair<int, int>> symbols;

    ByteWriter write() const {
        ByteWriter out;
        out.put(0).put(block_shift).put(index_shift).put(0).put(blocks, 4);
        out.put(min_code_len + first_symbols.size() - 1).put(min_code_len);
        for (const int symbol : first_symbols) out.put(symbol, 2);
        out.put(symbols.size(), 2);
        // Two halves of 12 bits share three bytes, with left in the low bits: the pair {0, 1}
        // becomes 0x001000.
        for (const auto& [left, right] : symbols) out.put(left | right << 12, 3);
        return out.align(2);
    }
};

std::optional<PairsDecoder> open(Bytes bytes, TableIndex size) {
    PairsDecoder decoder;
    ByteReader file(bytes);
    if (!decoder.setup_pairs(file, size, true)) return std::nullopt;
    decoder.take_index_table(file);
    decoder.take_size_table(file);
    decoder.take_block_data(file);
    return file.ok() ? std::optional(decoder) : std::nullopt;
}

// The codes: 00 is the value 7, 01 the value 9, and 1 the pair of both.
const Header Small = {3, 7, 3, 1, {2, 0}, {{7, Leaf}, {9, Leaf}, {0, 1}}};

// The values 0 to 63 are 32 pairs, 64 to 95 are nines, and 96 to 127 are sevens.
ByteWriter small_array(const Header& header, int middle_block = 1) {
    ByteWriter out = header.write();
    // The one index entry covers 128 values and tells where its middle, value 64, is to be found:
    // at offset 0 of block 1.
    out.put(middle_block, 4).put(0, 2);
    // Sizes are stored less one, so these are 64, 32 and 32 values.
    out.put(63, 2).put(31, 2).put(31, 2).align(64);
    // Bits are read from the first byte on. Block 0 needs 32 ones for its pairs, block 1 repeats
    // 01 and block 2 repeats 00 for 64 bits each.
    return out.put(0xFFFFFFFF, 8).put(0x5555555555555555, 8).put(0, 8);
}

} // namespace

TEST(PairsDecoder, WalksBlocksCodesAndPairs) {
    const ByteWriter file = small_array(Small);
    const PairsDecoder decoder = open(file.bytes(), 128).value();
    for (TableIndex i = 0; i < 128; ++i)
        EXPECT_EQ(decoder.decompress_pairs(i), (i < 64 ? i % 2 : i < 96) ? 9 : 7) << i;
    EXPECT_EQ(decoder.decompress_pairs(128), std::nullopt);
}

TEST(PairsDecoder, RefusesImpossibleHeaders) {
    const std::pair<std::string_view, void (*)(Header&)> cases[] = {
        {"a symbol contains itself", [](Header& h) { h.symbols[2].second = 2; }},
        {"a symbol does not exist", [](Header& h) { h.symbols[2].first = 3; }},
        {"a code is empty", [](Header& h) { h.min_code_len = 0; }},
        {"a code is too long", [](Header& h) { h.min_code_len = 64; }},
        {"no values per index entry", [](Header& h) { h.index_shift = 0; }},
        {"a huge block", [](Header& h) { h.block_shift = 200; }},
        {"more blocks than the file has", [](Header& h) { h.blocks = 4; }}};
    for (const auto& [fault, damage] : cases) {
        // Each case changes one field of a fresh copy, so nothing else can be the reason for a
        // refusal.
        Header header = Small;
        damage(header);
        EXPECT_FALSE(open(small_array(header).bytes(), 128)) << fault;
    }
}

TEST(PairsDecoder, FailsWhereTheIndexTableLeadsOutside) {
    // With block 0 as the middle, value 0 would lie 64 values before the first block. Block 2
    // holds only 32 values, so value 127, which is 63 further on, is past its end. Blocks 3 and -1
    // do not exist.
    for (const auto& [block, index] : {std::pair(0, 0), {2, 127}, {3, 64}, {-1, 64}}) {
        const ByteWriter file = small_array(Small, block);
        EXPECT_EQ(open(file.bytes(), 128).value().decompress_pairs(index), std::nullopt) << block;
    }
}

// Blocks of 65536 values and 64 KiB, so the last lies beyond 2^32 both ways. Untouched pages cost
// no memory.
TEST(PairsDecoder, IndicesAndOffsetsHave64Bits) {
    constexpr std::uint32_t Blocks = 65537;
    constexpr std::uint64_t Size = std::uint64_t(Blocks) << 16;
    // The only code length is 1, so a 0 bit is the value 7 and a 1 bit the value 9, and a block
    // uses just 8 KiB of its 64.
    ByteWriter head = Header{16, 16, Blocks, 1, {0}, {{7, Leaf}, {9, Leaf}}}.write();
    for (std::uint32_t block = 0; block < Blocks; ++block) head.put(block, 4).put(32768, 2);
    for (std::uint32_t block = 0; block < Blocks; ++block) head.put(65535, 2);
    head.align(64);

    const Pages pages = allocate_pages(head.text.size() + Size);
    if (!pages) GTEST_SKIP() << "no room for a 4 GiB mapping";
    const std::span file(static_cast<std::uint8_t*>(pages.get()), head.text.size() + Size);
    std::ranges::copy(head.bytes(), file.begin());
    // Turns the second value of the last block into a 9, the only one in the array.
    file.last(65536)[0] = 0b0100'0000;

    const PairsDecoder decoder = open(file, Size).value();
    constexpr TableIndex Beyond = TableIndex(1) << 32;
    EXPECT_EQ(decoder.decompress_pairs(1), 7);
    EXPECT_EQ(decoder.decompress_pairs(Beyond), 7);
    // Cut to 32 bits, this index would be 1 and the answer 7.
    EXPECT_EQ(decoder.decompress_pairs(Beyond + 1), 9);
}

} // namespace tessary::test
