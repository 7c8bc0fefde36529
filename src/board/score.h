// A middle-game and an end-game value in one word, so that one addition serves both.
#pragma once

#include "board/types.h"

namespace tessary {

enum Phase : unsigned { MG, EG };

class PackedScore {
public:
    PackedScore() = default;
    constexpr PackedScore(Value mg, Value eg) : bits((Bits(eg) << 16) + Bits(mg)) {}

    constexpr Value mg() const { return std::int16_t(bits); }

    // A negative middle-game half has borrowed one from this half; the rounding gives it back.
    constexpr Value eg() const { return std::int16_t((bits + 0x8000) >> 16); }

    constexpr PackedScore operator+(PackedScore other) const { return of(bits + other.bits); }
    constexpr PackedScore operator-(PackedScore other) const { return of(bits - other.bits); }
    constexpr PackedScore operator-() const { return of(-bits); }
    constexpr PackedScore operator*(int factor) const { return of(bits * Bits(factor)); }
    constexpr void operator+=(PackedScore other) { bits += other.bits; }
    constexpr void operator-=(PackedScore other) { bits -= other.bits; }
    constexpr bool operator==(const PackedScore&) const = default;

private:
    using Bits = std::uint32_t;

    static constexpr PackedScore of(Bits packed) {
        PackedScore score;
        score.bits = packed;
        return score;
    }

    Bits bits;
};

constexpr PackedScore S(Value mg, Value eg) { return {mg, eg}; }

} // namespace tessary
