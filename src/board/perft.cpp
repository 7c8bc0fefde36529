#include "board/perft.h"

#include <span>

#include "board/make_move.h"
#include "board/movegen.h"

namespace tessary {
namespace {

// The last ply is counted without being made.
std::uint64_t count_moves(const Position& pos) {
    return std::uint64_t(generate_legal(pos, pos.list_start()) - pos.list_start());
}

// Adds the number of positions depth + 2 plies below this one to the total.
std::uint64_t perft_helper(Position& pos, Depth depth, std::uint64_t total) {
    pos.state->moves_end = generate_legal(pos, pos.list_start());
    for (const ScoredMove& entry : std::span(pos.list_start(), pos.state->moves_end)) {
        do_move(pos, entry.move);
        total = depth == 0 ? total + count_moves(pos) : perft_helper(pos, depth - 1, total);
        undo_move(pos, entry.move);
    }
    return total;
}

} // namespace

std::uint64_t perft(Position& pos, Depth depth) {
    if (depth <= 0) return 1;
    return depth == 1 ? count_moves(pos) : perft_helper(pos, depth - 2, 0);
}

} // namespace tessary
