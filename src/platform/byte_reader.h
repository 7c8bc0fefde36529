// The one way in which bytes from outside the program are read.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace tessary {

using Bytes = std::span<const std::uint8_t>;

// A cursor that cannot leave its bytes. Reading past the end yields zeros and empty ranges and is
// remembered, so a parser reads a whole record and asks ok() once.
class ByteReader {
public:
    explicit ByteReader(Bytes all, std::uint64_t start = 0) : bytes(all) { take(start); }

    bool ok() const { return !overrun; }
    std::size_t remaining() const { return bytes.size() - offset; }

    Bytes take(std::uint64_t count) {
        if (count > remaining()) {
            overrun = true;
            offset = bytes.size();
            return {};
        }
        const Bytes taken = bytes.subspan(offset, std::size_t(count));
        offset += taken.size();
        return taken;
    }

    void align(std::size_t multiple) { take((multiple - offset % multiple) % multiple); }

    std::uint8_t u8() { return little_endian<std::uint8_t>(); }
    std::uint16_t u16() { return little_endian<std::uint16_t>(); }
    std::uint32_t u32() { return little_endian<std::uint32_t>(); }
    std::uint64_t u64() { return little_endian<std::uint64_t>(); }
    std::uint32_t u32_big_endian() { return __builtin_bswap32(u32()); }

private:
    template <typename T>
    T little_endian() {
        static_assert(std::endian::native == std::endian::little);
        T value = 0;
        if (const Bytes field = take(sizeof(T)); !field.empty())
            std::memcpy(&value, field.data(), sizeof(T));
        return value;
    }

    Bytes bytes;
    std::size_t offset = 0;
    bool overrun = false;
};

} // namespace tessary
