// Taking text apart and putting it together.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

inline constexpr std::string_view Blanks = " \t";

std::string_view trim_front(std::string_view text);
std::string_view trim_back(std::string_view text);

// The non-empty runs of characters between separators.
std::vector<std::string_view> split(std::string_view text, std::string_view separators = Blanks);

bool equal_ignoring_case(std::string_view a, std::string_view b);

// Removes leading blanks, an optional sign and decimal digits from the text and returns their
// value, saturated. Without digits the result is 0 and the text stays as it is.
std::int64_t take_number(std::string_view& text);

// The number that the text begins with, saturated to the range of T.
template <std::signed_integral T>
T parse_number(std::string_view text) {
    using Range = std::numeric_limits<T>;
    return T(std::clamp<std::int64_t>(take_number(text), Range::min(), Range::max()));
}

// Joins texts, characters and integers (in decimal).
template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::string text;
    const auto append = [&text]<typename T>(const T& part) {
        if constexpr (std::integral<T> && !std::same_as<T, char>)
            text += std::to_string(part);
        else
            text += part;
    };
    (append(parts), ...);
    return text;
}

} // namespace tessary
