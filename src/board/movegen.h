// Move generation. The order in which moves come out decides ties in the search, so it is fixed.
#pragma once

#include "board/position.h"

namespace tessary {

// Each generator writes the moves (not the values) of a list with room for MaxMoves, and returns
// its end. Apart from castling the moves are only pseudo-legal.

// Not in check: captures and queen promotions; all other moves; both together.
ScoredMove* generate_captures(const Position& pos, ScoredMove* list);
ScoredMove* generate_quiets(const Position& pos, ScoredMove* list);
ScoredMove* generate_non_evasions(const Position& pos, ScoredMove* list);

// Not in check: quiet moves and knight promotions that give check. A few rare kinds are left out.
ScoredMove* generate_quiet_checks(const Position& pos, ScoredMove* list);

// In check.
ScoredMove* generate_evasions(const Position& pos, ScoredMove* list);

// In check or not.
ScoredMove* generate_pseudo_legal(const Position& pos, ScoredMove* list);
ScoredMove* generate_legal(const Position& pos, ScoredMove* list);

// The legal moves in a list of their own, for use outside the hot paths.
class LegalMoves {
public:
    explicit LegalMoves(const Position& pos)
        : count(std::size_t(generate_legal(pos, moves.data()) - moves.data())) {}

    const ScoredMove* begin() const { return moves.data(); }
    const ScoredMove* end() const { return moves.data() + count; }
    std::size_t size() const { return count; }
    bool contains(Move m) const { return std::ranges::count(*this, m, &ScoredMove::move) != 0; }

private:
    std::array<ScoredMove, MaxMoves> moves;
    std::size_t count;
};

bool has_legal_move(const Position& pos);

inline bool is_checkmate(const Position& pos) { return pos.checkers() && !has_legal_move(pos); }

} // namespace tessary
