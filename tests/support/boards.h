// Positions for the tests: set up from text, or met in random games.
#pragma once

#include <gmock/gmock.h>
#include <random>
#include <stdexcept>

#include "board/game.h"
#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "platform/text.h"

namespace tessary::test {

// A game set up from a FEN and the moves played after it. Bad input throws, so a test cannot go on
// with some other position by mistake.
struct Board : Game {
    explicit Board(std::string_view fen, std::string_view moves = "", bool chess960 = false) {
        if (const FenError error = set(fen, chess960, split(moves)))
            throw std::invalid_argument(concat(fen, ": ", *error));
    }

    Move move(std::string_view text) const {
        const Move m = uci_to_move(pos, text);
        if (m == NO_MOVE) throw std::invalid_argument(concat(text, " is not legal"));
        return m;
    }

    // Bound to the Game base before the constructor's body sets the position, and valid for as
    // long as the board is.
    Position& pos = position();
};

using Generator = ScoredMove* (*)(const Position&, ScoredMove*);

// The generator writes into the list and returns the end of what it wrote, which can be at most
// MaxMoves entries.
inline std::vector<Move> generated(const Position& pos, Generator generator) {
    std::array<ScoredMove, MaxMoves> list;
    std::vector<Move> moves;
    for (const ScoredMove& entry : std::span(list.data(), generator(pos, list.data())))
        moves.push_back(entry.move);
    return moves;
}

inline std::string text_of(const std::vector<Move>& moves) {
    std::string text;
    for (const Move m : moves) text += (text.empty() ? "" : " ") + uci_move(m, false);
    return text;
}

// Visits every position of the same random games on every run. They start from positions rich in
// castling, en passant and promotions.
void play_random_games(int games, auto visit) {
    constexpr std::pair<std::string_view, bool> Openings[] = {
        {StartFen, false},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", false},
        {"r3k2r/1P4P1/8/2p2p2/2P2P2/8/1p4p1/R3K2R w KQkq - 0 1", false},
        {"8/2p1p1p1/8/KP1P1P1r/1R1p1p1k/8/2P1P1P1/8 w - - 0 1", false},
        {"1r2k1r1/pq4p1/2n5/8/8/5N2/P2Q2P1/RK4R1 w GAgb - 0 1", true}};

    std::mt19937 random(20240601);
    // Failures are looked for between games, so a failing game can run on to its end, but no other
    // follows.
    for (int game = 0; game < games && !::testing::Test::HasFailure(); ++game) {
        const auto [fen, chess960] = Openings[game % std::size(Openings)];
        Board board(fen, "", chess960);
        for (int ply = 1; ply < Game::MaxDepth; ++ply) {
            SCOPED_TRACE(pos_fen(board.pos));
            visit(board.pos);
            const std::vector<Move> moves = generated(board.pos, generate_legal);
            // A mate or stalemate has been visited by now and only ends the game.
            if (moves.empty()) break;
            do_move(board.pos, moves[random() % moves.size()]);
        }
    }
}

struct PlacedPiece {
    char letter;
    Square square;
};

// The pieces must stand on different squares.
inline std::string fen_of(const std::vector<PlacedPiece>& pieces, Color side_to_move) {
    // Each rank takes nine characters, eight ones and a slash, so the piece on E2 goes to 9 * 6 +
    // 4 = 58. The ones left over are not joined into larger numbers.
    std::string fen = "11111111/11111111/11111111/11111111/11111111/11111111/11111111/11111111";
    for (const auto [letter, s] : pieces) fen[9 * (RANK_8 - rank_of(s)) + file_of(s)] = letter;
    return fen + (side_to_move == WHITE ? " w" : " b");
}

// Sets up a random legal position with the pieces given by their FEN letters.
inline void scatter(Game& game, std::string_view letters, std::mt19937& random) {
    while (true) {
        std::array<Square, 64> squares = AllSquares;
        std::vector<PlacedPiece> pieces;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            // Swaps in one of the squares not taken so far, which keeps all of them different, as
            // fen_of requires. There can be no more than 64 letters.
            std::swap(squares[i], squares[i + random() % (64 - i)]);
            pieces.push_back({letters[i], squares[i]});
        }
        // An error from set() means that the position was refused, and another is drawn. The
        // letters must allow some legal position, or the loop never ends.
        if (!game.set(fen_of(pieces, Color(random() % 2)), false)) return;
    }
}

} // namespace tessary::test
