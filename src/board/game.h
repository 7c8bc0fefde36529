// A position together with the moves that led to it: the root of a search, a perft or a probe.
#pragma once

#include <span>
#include <vector>

#include "board/fen.h"

namespace tessary {

// A search is told of at most this many earlier positions. By then the 50-move rule decides.
inline constexpr int MaxRepetitionWindow = 99;

class Game {
public:
    // How many plies may be made on position().
    static constexpr int MaxDepth = 100;

    Game(); // The start position.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sets the position and plays the moves, up to the first that is not legal. If the FEN is
    // refused, the game stays as it was.
    [[nodiscard]] FenError set(std::string_view fen, bool chess960,
                               std::span<const std::string_view> moves = {});

    Position& position() { return pos; }
    const Position& position() const { return pos; }

    // Whether any position has occurred twice since the last capture or pawn move.
    bool has_repeated() const { return repeated; }

private:
    static constexpr int RootEntry = MaxRepetitionWindow + 1;

    void play(std::span<const std::string_view> moves);
    void return_to_root_entry();
    void prepare_repetitions();

    std::vector<PlyState> ply_states;
    std::vector<ScoredMove> move_buffer;
    Position pos;
    bool repeated = false;
};

} // namespace tessary
