// The engine's clock. It is monotonic, so setting the system's time cannot lose a game.
#pragma once

#include <chrono>
#include <cstdint>

namespace tessary {

using Milliseconds = std::int64_t;

inline Milliseconds now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace tessary
