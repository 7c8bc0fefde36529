/*
 * Maps a regular file read-only, or just tells whether a path names one. Both go through OpenFile,
 * which opens and checks the path and closes the descriptor at the end of its scope. The mapping
 * does not need the descriptor, so it lives on until Unmap ends it.
 */
#include "platform/mapped_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tessary {
namespace {

struct OpenFile {
    // O_NONBLOCK: a named pipe in the file's place must not hang the engine.
    explicit OpenFile(const std::string& path)
        : descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        // Folders and devices can be opened too, so S_ISREG turns them away. fstat() must succeed
        // before st_mode means anything.
        is_file = descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0) close(descriptor);
    }

    int descriptor;
    struct stat status = {};
    bool is_file;
};

} // namespace

bool is_readable_file(const std::string& path) { return OpenFile(path).is_file; }

std::variant<MappedFile, MapFailure> MappedFile::map(const std::string& path) {
    const OpenFile file(path);
    if (!file.is_file) return MapFailure{MapFailure::OPEN, ENOENT};
    if (file.status.st_size == 0) return MapFailure{MapFailure::CREATE_MAPPING, EINVAL};
    // st_size can be wider than size_t: with 32 bits, the cast below would turn 5 GiB into 1 GiB.
    if (!std::in_range<std::size_t>(file.status.st_size))
        return MapFailure{MapFailure::MAP_VIEW, ENOMEM};

    const auto size = std::size_t(file.status.st_size);
    void* const address = mmap(nullptr, size, PROT_READ, MAP_SHARED, file.descriptor, 0);
    if (address == MAP_FAILED) return MapFailure{MapFailure::MAP_VIEW, unsigned(errno)};

    // A probe reads a few scattered bytes; reading ahead would only crowd the page cache.
    madvise(address, size, MADV_RANDOM);
    return MappedFile(address, size);
}

void MappedFile::Unmap::operator()(const std::uint8_t* address) const {
    munmap(const_cast<std::uint8_t*>(address), size);
}

} // namespace tessary
