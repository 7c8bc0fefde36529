// Memory straight from the operating system: zero-filled, page-aligned, optionally in large pages.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace tessary {

struct ReleasePages {
    std::size_t size = 0;
    void operator()(void* address) const;
};

// Empty when the allocation failed.
using Pages = std::unique_ptr<void, ReleasePages>;

Pages allocate_pages(std::size_t size);

// Pages on the NUMA node that the calling thread runs on. That thread must be the first to
// write to them.
Pages numa_alloc(std::size_t size);

// Gains whatever right large pages need, and tells whether the system offers them.
bool enable_large_pages();

// Only after enable_large_pages() has succeeded.
Pages allocate_large_pages(std::size_t size);

// The system hands out a page only when it is first written to. This has it hand out all of these
// fresh pages now; they stay zero.
inline void touch_pages(const Pages& pages, std::size_t size) {
    constexpr std::size_t SmallestPage = 4096;
    auto* const bytes = static_cast<volatile char*>(pages.get());
    for (std::size_t offset = 0; offset < size; offset += SmallestPage) bytes[offset] = 0;
}

constexpr std::size_t round_up(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

// An object that lives in pages of its own.
template <typename T>
struct DestroyInPages {
    Pages pages;
    void operator()(T* object) {
        object->~T();
        pages.reset();
    }
};

template <typename T>
using InPages = std::unique_ptr<T, DestroyInPages<T>>;

template <typename T>
InPages<T> construct_in(Pages pages) {
    T* const object = new (pages.get()) T();
    return {object, DestroyInPages<T>{std::move(pages)}};
}

} // namespace tessary
