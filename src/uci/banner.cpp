/*
 * Builds the engine's name from its version and build features, and prints it either as a banner
 * or as UCI identification.
 */
#include "uci/banner.h"

#include "platform/build.h"
#include "platform/console.h"

namespace tessary {
namespace {

// While this is empty, the build date serves as the version.
constexpr std::string_view Version = "";

constexpr std::string_view Authors = "the Tessary developers";

// Keeps the last two digits and pads with a zero: 7 gives "07" and 2016 gives "16".
std::string two_digits(int number) { return concat(number / 10 % 10, number % 10); }

} // namespace

std::string version_from_date(std::string_view date) {
    constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const auto fields = split(date);
    // Each name takes three letters, so "Mar" is found at 6 and gives 1 + 6 / 3 = 3.
    const int month = 1 + int(months.find(fields[0]) / 3);
    return two_digits(parse_number<int>(fields[1])) + two_digits(month)
           + two_digits(parse_number<int>(fields[2]));
}

void print_engine_info(bool to_uci) {
    // A build with both features names BMI2 alone.
    const std::string name =
        concat("Tessary ", Version.empty() ? version_from_date(__DATE__) : std::string(Version),
               Is64Bit ? " 64" : "",
               HasBmi2     ? " BMI2"
               : HasPopcnt ? " POPCNT"
                           : "",
               HasNuma ? " NUMA" : "");
    if (to_uci)
        print("id name ", name, "\nid author ", Authors, '\n');
    else
        print(name, " by ", Authors, '\n');
}

} // namespace tessary
