// What sets the four programs apart, and the few things asked of the compiler.
#pragma once

#include <cstddef>

#define FORCE_INLINE [[gnu::always_inline]] inline

namespace tessary {

inline constexpr bool Is64Bit = sizeof(void*) == 8;
inline constexpr bool HasNuma = Is64Bit;

#ifdef TESSARY_POPCNT
inline constexpr bool HasPopcnt = true;
#else
inline constexpr bool HasPopcnt = false;
#endif

#ifdef TESSARY_BMI2
inline constexpr bool HasBmi2 = true;
#else
inline constexpr bool HasBmi2 = false;
#endif

inline constexpr std::size_t CacheLineSize = 64;

// GCC drops a call to a function that does nothing but prefetch, so this function and every
// wrapper around it must be forced inline.
FORCE_INLINE void prefetch(const void* address) { __builtin_prefetch(address); }

} // namespace tessary
