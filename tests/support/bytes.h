// Binary records for the tests to feed to a parser.
#pragma once

#include <string>

#include "platform/byte_reader.h"

namespace tessary::test {

// Appends little-endian numbers.
struct ByteWriter {
    ByteWriter& put(std::uint64_t value, int size = 1) {
        for (int i = 0; i < size; ++i) text += char(value >> 8 * i);
        return *this;
    }

    ByteWriter& pad_to(std::size_t size) {
        text.resize(size);
        return *this;
    }

    ByteWriter& align(std::size_t unit) { return pad_to((text.size() + unit - 1) / unit * unit); }

    Bytes bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    std::string text;
};

} // namespace tessary::test
