#include "search/late_moves.h"

#include <cmath>

namespace tessary {

const Table<int, 2, 16> FutilityMoveCounts = {
    table_of<16>([](Depth d) { return int(0.773 * std::pow(d, 1.8) + 2.4); }),
    table_of<16>([](Depth d) { return int(1.045 * std::pow(d + 0.49, 1.8) + 2.9); })};

// No entry is near a rounding boundary, so every mathematics library builds the same table.
const Table<Byte<Depth>, 2, 2, 64, 64> Reductions = [] {
    Table<Byte<Depth>, 2, 2, 64, 64> table = {};
    for (Depth depth = 1; depth < 64; ++depth)
        for (int number = 1; number < 64; ++number) {
            const auto r = Depth(std::lround(std::log(depth) * std::log(number) * 0.5));
            for (const bool improving : {false, true}) {
                table[false][improving][depth][number] = r + (!improving && r >= 2);
                table[true][improving][depth][number] = std::max(r - 1, 0);
            }
        }
    return table;
}();

} // namespace tessary
