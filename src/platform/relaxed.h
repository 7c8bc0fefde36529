// A value that threads share without a lock, and whose readers cope with it being stale.
#pragma once

#include <atomic>

#include "platform/build.h"

namespace tessary {

// Unlike std::atomic this is a trivial type, so a table of them can live in fresh zero pages and
// be cleared in bulk while no other thread runs.
template <typename T>
class Relaxed {
public:
    FORCE_INLINE operator T() const { return atomic().load(std::memory_order_relaxed); }
    FORCE_INLINE void operator=(T v) { atomic().store(v, std::memory_order_relaxed); }

    // A load and a store, not a locked addition: meant for counters with a single writer.
    void operator+=(T amount) { *this = T(*this + amount); }

private:
    std::atomic_ref<T> atomic() const { return std::atomic_ref<T>(const_cast<T&>(value)); }

    alignas(std::atomic_ref<T>::required_alignment) T value;
};

} // namespace tessary
