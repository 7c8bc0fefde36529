/*
 * Maps a file read-only through a file handle, a mapping object and a view, each step reporting
 * its own failure. Both handles close when map() returns, leaving just the view for Unmap to
 * release.
 */
#include "platform/mapped_file.h"

#include "platform/windows/api.h"

namespace tessary {
namespace {

Handle open_for_reading(const std::string& path) {
    // Sharing for reading only makes this fail while another process has the file open for
    // writing.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileA() signals failure with INVALID_HANDLE_VALUE, which a unique_ptr would take for a
    // real handle and close.
    return Handle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

} // namespace

bool is_readable_file(const std::string& path) { return open_for_reading(path) != nullptr; }

std::variant<MappedFile, MapFailure> MappedFile::map(const std::string& path) {
    const Handle file = open_for_reading(path);
    if (!file) return MapFailure{MapFailure::OPEN, GetLastError()};

    DWORD high = 0;
    const DWORD low = GetFileSize(file.get(), &high);
    const Handle mapping(
        CreateFileMappingA(file.get(), nullptr, PAGE_READONLY, high, low, nullptr));
    if (!mapping) return MapFailure{MapFailure::CREATE_MAPPING, GetLastError()};

    // The view keeps the mapping and the file alive after their handles are closed.
    const void* const address = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (!address) return MapFailure{MapFailure::MAP_VIEW, GetLastError()};
    // The size comes in two halves: high 1 and low 16 make 4294967312 bytes.
    return MappedFile(address, std::size_t(std::uint64_t(high) << 32 | low));
}

void MappedFile::Unmap::operator()(const std::uint8_t* address) const { UnmapViewOfFile(address); }

} // namespace tessary
