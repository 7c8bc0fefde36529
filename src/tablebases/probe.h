// What the tablebases say about a position.
//
// Both probes want a position without castling rights. They make and unmake moves on it, one ply
// per piece at most, and generate them into its move buffer.
#pragma once

#include "tablebases/table_file.h"

namespace tessary {

enum ProbeStatus : int {
    PROBE_OTHER_SIDE = -1, // A success: the other side is stored, and there was no move to probe.
    PROBE_FAILED = 0,
    PROBE_OK = 1,
    PROBE_ZEROING = 2 // The result comes from a capture.
};

template <typename T>
struct Probe {
    T value = T();
    ProbeStatus success = PROBE_FAILED;

    bool failed() const { return success == PROBE_FAILED; }
};

// Any thread may call this.
Probe<Wdl> TB_probe_wdl(Position& pos);

// The plies up to and including the next capture or pawn move: positive when the side to move wins,
// 0 in a draw, and 100 larger in size when the 50-move rule spoils the result. UCI thread only.
Probe<int> TB_probe_dtz(Position& pos);

// The distance when the very next move zeroes the counter.
constexpr int wdl_to_dtz(Wdl wdl) { return std::array{-1, -101, 0, 101, 1}[wdl - WDL_LOSS]; }

} // namespace tessary
