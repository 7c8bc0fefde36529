/*
 * Trims, splits, compares and reads numbers from text. The views handed out point into the
 * caller's characters, so they are valid only as long as those are.
 */
#include "platform/text.h"

#include <cctype>
#include <charconv>

namespace tessary {

std::string_view trim_front(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(Blanks), text.size()));
}

std::string_view trim_back(std::string_view text) {
    const std::size_t last = text.find_last_not_of(Blanks);
    return text.substr(0, last == text.npos ? 0 : last + 1);
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> words;
    std::size_t start = text.find_first_not_of(separators);
    while (start != text.npos) {
        const std::size_t end = text.find_first_of(separators, start);
        // For the last word end is npos; substr() cuts the huge count to what is left, and the
        // search from npos then ends the loop.
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return words;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    // tolower() is undefined for negative values, hence unsigned char.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::int64_t take_number(std::string_view& text) {
    std::string_view digits = trim_front(text);
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);

    // A number out of range is consumed and leaves this value in place.
    constexpr std::uint64_t Largest = std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = Largest;
    const char* const text_end = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), text_end, magnitude);
    // Only digits may follow the sign, so "+-5" returns 0 and leaves the text untouched.
    if (error == std::errc::invalid_argument) return 0;

    text = {end, text_end};
    // Values from 2^63 up to 2^64 - 1 still parse without an error, so they are capped here. The
    // cap also keeps the negation from overflowing.
    const auto value = std::int64_t(std::min(magnitude, Largest));
    return negative ? -value : value;
}

} // namespace tessary
