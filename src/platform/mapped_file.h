// Whole files mapped read-only into memory.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/byte_reader.h"

namespace tessary {

// Whether the path names a file that can be opened for reading.
bool is_readable_file(const std::string& path);

struct MapFailure {
    enum Step { OPEN, CREATE_MAPPING, MAP_VIEW } step;
    unsigned long error_code;
};

class MappedFile {
public:
    // An empty file cannot be mapped: it fails at CREATE_MAPPING.
    static std::variant<MappedFile, MapFailure> map(const std::string& path);

    Bytes bytes() const { return {view.get(), view.get_deleter().size}; }

private:
    struct Unmap {
        std::size_t size;
        void operator()(const std::uint8_t* address) const;
    };

    MappedFile(const void* address, std::size_t size)
        : view(static_cast<const std::uint8_t*>(address), Unmap{size}) {}

    std::unique_ptr<const std::uint8_t, Unmap> view;
};

} // namespace tessary
