#include "search/move_order.h"

#include <bit>
#include <cstring>

#include "board/psqt.h"
#include "search/history.h"

namespace tessary {
namespace {

// Captures near home come first, since they remove the more dangerous pieces.
constexpr int CaptureRankPenalty = 200;

// Above every history value.
constexpr int CapturingEvasionBonus = 1 << 28;

// Stands in for a missing table, so that the scoring loop need not ask.
const CmhSubtable Blank = {};

} // namespace

void score_captures(const Position& pos, MoveSpan moves) {
    for (ScoredMove& entry : moves) {
        const Square to = to_square(entry.move);
        entry.value = PieceValue[MG][pos.piece_on(to)]
                      - CaptureRankPenalty * relative_rank(pos.side_to_move, to);
    }
}

void score_evasions(const SearchThread& th, MoveSpan moves) {
    const Position& pos = th.position;
    for (auto& [m, value] : moves)
        value = pos.is_capture(m)
                    ? CapturingEvasionBonus + PieceValue[MG][pos.piece_on(to_square(m))]
                          - int(type_of(pos.moved_piece(m)))
                    : th.history[pos.side_to_move][from_to(m)];
}

void score_quiets(const SearchThread& th, MoveSpan moves) {
    const Position& pos = th.position;
    const auto or_blank = [](const CmhSubtable* table) -> auto& { return table ? *table : Blank; };
    const FollowUps tables(pos.state);
    const CmhSubtable &cmh = or_blank(tables.cmh), &fmh = or_blank(tables.fmh),
                      &fmh2 = or_blank(tables.fmh2);
    const auto& history = th.history[pos.side_to_move];

    for (ScoredMove& entry : moves) {
        const Move m = entry.move;
        const Piece pc = pos.moved_piece(m);
        const Square to = to_square(m);
        entry.value = history[from_to(m)] + cmh[pc][to] + fmh[pc][to] + fmh2[pc][to];
    }
}

// A move's place is the number of moves that rank above it. Counting those takes more comparisons
// than inserting would, but they are made four at a time and none of them is a branch.
void sort_moves(MoveSpan moves) {
    using Lanes = int __attribute__((vector_size(16)));
    constexpr std::size_t Width = 4, Batch = 2 * Width;
    const std::size_t size = moves.size();
    if (size < 2) return;

    // The position in the list breaks ties.
    constexpr int TieRange = std::bit_ceil(unsigned(MaxMoves));
    alignas(Lanes) std::array<int, MaxMoves + Batch> keys, places;
    std::array<Move, MaxMoves> unsorted;
    for (std::size_t i = 0; i < size; ++i) {
        keys[i] = moves[i].value * TieRange - int(i);
        unsorted[i] = moves[i].move;
    }
    std::fill_n(&keys[size], Batch, 0);

    for (std::size_t first = 0; first < size; first += Batch) {
        Lanes own[2], above[2] = {};
        std::memcpy(own, &keys[first], sizeof own);
        for (const int key : std::span(keys).first(size)) {
            above[0] -= key > own[0];
            above[1] -= key > own[1];
        }
        std::memcpy(&places[first], above, sizeof above);
    }
    for (std::size_t i = 0; i < size; ++i) moves[places[i]].move = unsorted[i];
}

// Not std::partition(), which promises no particular order.
MoveSpan partition_positive(MoveSpan moves) {
    auto front = moves.begin(), back = moves.end();
    while (true) {
        while (front != back && front->value > 0) ++front;
        while (front != back && back[-1].value <= 0) --back;
        if (front == back) return {moves.begin(), front};
        std::iter_swap(front++, --back);
    }
}

} // namespace tessary
