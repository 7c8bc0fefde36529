/*
 * Checks how parse_number turns text into an int: blanks and a plus sign in front are passed over,
 * reading stops at the first character that is not a digit, text that does not start with a number
 * gives 0, and numbers outside the range stop at its nearest end.
 */
#include "platform/text.h"

#include <gmock/gmock.h>

namespace tessary::test {

TEST(Text, NumbersAreReadLenientlyAndSaturate) {
    constexpr int Max = std::numeric_limits<int>::max(), Min = std::numeric_limits<int>::min();
    // 2147483648 is one above Max, and the longest rows do not fit into 64 bits either.
    const std::pair<std::string_view, int> cases[] = {{"42", 42},
                                                      {" \t+7x", 7},
                                                      {"-13 5", -13},
                                                      {"", 0},
                                                      {"x1", 0},
                                                      {"--1", 0},
                                                      {"2147483648", Max},
                                                      {"-2147483649", Min},
                                                      {"99999999999999999999999", Max},
                                                      {"-99999999999999999999999", Min}};
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_number<int>(text), value) << text;
}

} // namespace tessary::test
