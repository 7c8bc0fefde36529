#include "search/move_order.h"

#include "board/psqt.h"
#include "search/history.h"

namespace tessary {
namespace {

// Captures near home come first, since they remove the more dangerous pieces.
constexpr int CaptureRankPenalty = 200;

// Above every history value.
constexpr int CapturingEvasionBonus = 1 << 28;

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
    const FollowUps follow_ups(pos.state);
    const auto& history = th.history[pos.side_to_move];
    for (ScoredMove& entry : moves) {
        const Move m = entry.move;
        entry.value = history[from_to(m)] + follow_ups.sum(pos.moved_piece(m), to_square(m));
    }
}

void sort_moves(MoveSpan moves) {
    for (auto next = moves.begin(); next != moves.end(); ++next) {
        const ScoredMove lifted = *next;
        auto gap = next;
        for (; gap != moves.begin() && gap[-1].value < lifted.value; --gap) *gap = gap[-1];
        *gap = lifted;
    }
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
