#include "board/game.h"

#include "board/draw.h"
#include "board/make_move.h"
#include "board/move_text.h"

namespace tessary {
namespace {

// After so many moves the history is moved back, so that a game of any length fits.
constexpr int RollOverPlies = 100;
static_assert(RollOverPlies <= Game::MaxDepth);

} // namespace

Game::Game() : ply_states(RootEntry + MaxDepth + 1), move_buffer((MaxDepth + 1) * MaxMoves) {
    pos.state = &ply_states[RootEntry];
    [[maybe_unused]] const FenError error = set(StartFen, false);
    assert(!error);
}

FenError Game::set(std::string_view fen, bool chess960, std::span<const std::string_view> moves) {
    if (const FenError error = pos_set(pos, fen, chess960)) return error;
    play(moves);
    prepare_repetitions();

    pos.state[-1].moves_end = move_buffer.data();
    return std::nullopt;
}

void Game::play(std::span<const std::string_view> moves) {
    PlyState& root = ply_states[RootEntry];
    for (const std::string_view text : moves) {
        const Move m = uci_to_move(pos, text);
        if (m == NO_MOVE) break;
        do_move(pos, m);
        ++pos.plies_played;

        if (pos.state == &root + RollOverPlies) {
            return_to_root_entry();
            // Both counters are bytes, and nothing changes for either beyond this value.
            root.halfmove_clock = std::min<int>(root.halfmove_clock, 100);
            root.repetition_window = std::min<int>(root.repetition_window, 100);
        }
    }
    return_to_root_entry();
}

void Game::return_to_root_entry() {
    if (pos.state == &ply_states[RootEntry]) return;
    std::copy(pos.state - RootEntry, pos.state + 1, ply_states.begin());
    pos.state = &ply_states[RootEntry];
}

// The search takes any return to an earlier position for a draw. For a position of the game that
// is only right if it has already occurred twice, so the keys of all others are wiped.
void Game::prepare_repetitions() {
    const int window = std::min<int>(pos.state->repetition_window, MaxRepetitionWindow);
    pos.state->repetition_window = window;

    repeated = repeats_within(pos.state, window);
    for (int back = 1; back <= window; ++back) {
        if (repeats_within(pos.state - back, window - back))
            repeated = true;
        else
            pos.state[-back].position_key = 0;
    }
}

} // namespace tessary
