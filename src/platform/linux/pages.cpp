// Large pages on Linux are transparent huge pages: aligned memory, and a request with madvise().
#include "platform/pages.h"

#include <cstdint>
#include <sys/mman.h>

#include "platform/linux/sysfs.h"

namespace tessary {
namespace {

std::size_t large_page_minimum = 0;

} // namespace

void ReleasePages::operator()(void* address) const { munmap(address, size); }

Pages allocate_pages(std::size_t size) {
    void* address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return {address == MAP_FAILED ? nullptr : address, ReleasePages{size}};
}

// Linux places a page on the node of the thread that touches it first.
Pages numa_alloc(std::size_t size) { return allocate_pages(size); }

bool enable_large_pages() {
    const std::string folder = "/sys/kernel/mm/transparent_hugepage/";
    const std::string modes = read_attribute(folder + "enabled");
    if (modes.empty() || modes.find("[never]") != modes.npos) return false;

    large_page_minimum = std::size_t(parse_number<int>(read_attribute(folder + "hpage_pmd_size")));
    return large_page_minimum != 0;
}

Pages allocate_large_pages(std::size_t size) {
    size = round_up(size, large_page_minimum);

    // Map one large page too many, and give back what lies outside the aligned part.
    auto* const start = static_cast<char*>(allocate_pages(size + large_page_minimum).release());
    if (!start) return {};
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t lead = round_up(address, large_page_minimum) - address;
    if (lead != 0) munmap(start, lead);
    munmap(start + lead + size, large_page_minimum - lead);

    Pages pages(start + lead, ReleasePages{size});
    if (madvise(pages.get(), size, MADV_HUGEPAGE) != 0) return {};
    return pages;
}

} // namespace tessary
