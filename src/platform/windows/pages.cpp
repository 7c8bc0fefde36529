/*
 * Allocates memory with VirtualAlloc() and its relatives, as ordinary pages, on the caller's NUMA
 * node, or as large pages. Large pages need enable_large_pages() first, which stores their size
 * and requests the privilege. ReleasePages frees all three kinds in the same way.
 */
#include "platform/pages.h"

#include "platform/windows/api.h"

namespace tessary {
namespace {

constexpr DWORD ReserveAndCommit = MEM_RESERVE | MEM_COMMIT;

std::size_t large_page_minimum = 0;

// Windows reports success even when the account does not hold the privilege. The allocation of
// large pages then fails, and the user is told so.
bool request_lock_memory_privilege() {
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // Privileges are known by name, but the token wants the LUID that this system gave the name.
    if (!LookupPrivilegeValueA(nullptr, "SeLockMemoryPrivilege", &privileges.Privileges[0].Luid))
        return false;

    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &opened)) return false;
    const Handle token(opened);
    return AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

} // namespace

// MEM_RELEASE frees the whole reservation and demands a size of 0. That is why the Pages made here
// leave the size in their deleter unset.
void ReleasePages::operator()(void* address) const { VirtualFree(address, 0, MEM_RELEASE); }

Pages allocate_pages(std::size_t size) {
    return Pages(VirtualAlloc(nullptr, size, ReserveAndCommit, PAGE_READWRITE));
}

Pages numa_alloc(std::size_t size) {
    // Looked up once, at the first call. If the function is missing or the node cannot be found,
    // the memory comes from the plain call below, without a preferred node.
    static const auto imp_VirtualAllocExNuma =
        look_up_in_kernel32<decltype(VirtualAllocExNuma)>("VirtualAllocExNuma");

    const HANDLE process = GetCurrentProcess();
    UCHAR node = 0;
    if (imp_VirtualAllocExNuma && GetNumaProcessorNode(UCHAR(GetCurrentProcessorNumber()), &node))
        return Pages(
            imp_VirtualAllocExNuma(process, nullptr, size, ReserveAndCommit, PAGE_READWRITE, node));
    return Pages(VirtualAllocEx(process, nullptr, size, ReserveAndCommit, PAGE_READWRITE));
}

bool enable_large_pages() {
    const auto imp_GetLargePageMinimum =
        look_up_in_kernel32<decltype(GetLargePageMinimum)>("GetLargePageMinimum");
    large_page_minimum = imp_GetLargePageMinimum ? imp_GetLargePageMinimum() : 0;
    return large_page_minimum != 0 && request_lock_memory_privilege();
}

Pages allocate_large_pages(std::size_t size) {
    // The size must be a multiple of the large page size: with 2 MiB pages, 3 MiB becomes 4 MiB.
    // Before enable_large_pages() the minimum is 0, and round_up() would divide by it.
    return Pages(VirtualAlloc(nullptr, round_up(size, large_page_minimum),
                              MEM_LARGE_PAGES | ReserveAndCommit, PAGE_READWRITE));
}

} // namespace tessary
