// The engine's name, version and build tags.
#pragma once

#include <string>
#include <string_view>

namespace tessary {

// The start-up banner, or the "id" lines that answer "uci".
void print_engine_info(bool to_uci);

// A date as the compiler gives it ("Mar  7 2016") as a version number ("070316").
std::string version_from_date(std::string_view date);

} // namespace tessary
