#include "tablebases/root_ranking.h"

#include "board/make_move.h"
#include "board/movegen.h"
#include "board/psqt.h"
#include "tablebases/probe.h"
#include "tablebases/registry.h"

namespace tessary {
namespace {

constexpr int MaxRank = 1000;
constexpr int SureWinRank = 900; // From here on a win comes in time for the 50-move rule.

// By result, from WDL_LOSS.
constexpr std::array<int, 5> wdl_to_rank = {-MaxRank, 1 - SureWinRank, 0, SureWinRank - 1, MaxRank};

// The distance of a position, given that of its child after a move that does not zero the counter.
constexpr int dtz_before_move(int child_dtz) {
    return child_dtz == 0 ? 0 : child_dtz < 0 ? 1 - child_dtz : -1 - child_dtz;
}

// The root's distance if it plays the move that led to this position.
Probe<int> dtz_through(Position& child) {
    if (child.state->halfmove_clock == 0) {
        const auto [wdl, success] = TB_probe_wdl(child);
        return {wdl_to_dtz(-wdl), success};
    }
    const auto [child_dtz, success] = TB_probe_dtz(child);
    const int dtz = dtz_before_move(child_dtz);
    return {dtz == 2 && is_checkmate(child) ? 1 : dtz, success};
}

// All wins that are in no hurry rank the same, which leaves the choice to the search. Once the
// counter runs high or a position has repeated, the fastest win ranks first.
int dtz_to_rank(int dtz, int halfmove_clock, bool repeated) {
    if (dtz > 0) {
        const int plies = halfmove_clock + dtz;
        return plies <= 99 && !repeated ? MaxRank : MaxRank - plies;
    }
    if (dtz < 0) return halfmove_clock - 2 * dtz <= 99 ? -MaxRank : halfmove_clock - dtz - MaxRank;
    return 0;
}

bool rank_by_dtz(Game& root, std::span<ScoredMove> moves) {
    Position& pos = root.position();
    for (ScoredMove& entry : moves) {
        const Probe<int> dtz = after_move(pos, entry.move, dtz_through);
        if (dtz.failed()) return false;
        entry.value = dtz_to_rank(dtz.value, pos.state->halfmove_clock, root.has_repeated());
    }
    return true;
}

bool rank_by_wdl(Position& pos, std::span<ScoredMove> moves) {
    for (ScoredMove& entry : moves) {
        const Probe<Wdl> reply = after_move(pos, entry.move, TB_probe_wdl);
        if (reply.failed()) return false;
        entry.value = wdl_to_rank[-reply.value - WDL_LOSS];
    }
    return true;
}

// How this leaves equal ranks decides which move the search tries first.
void exchange_sort(std::span<ScoredMove> moves) {
    for (auto i = moves.begin(); i != moves.end(); ++i)
        for (auto j = i + 1; j != moves.end(); ++j)
            if (i->value < j->value) std::iter_swap(i, j);
}

} // namespace

TablebaseLimits rank_root_moves(Game& root, std::span<ScoredMove> moves,
                                const TablebaseOptions& options) {
    TablebaseLimits limits = {options.probe_limit, options.probe_depth, options.use_rule50};
    if (TB_MaxCardinality() < limits.TB_Cardinality) {
        limits.TB_Cardinality = TB_MaxCardinality();
        limits.TB_ProbeDepth = 0;
    }

    Position& pos = root.position();
    if (pos.piece_count() <= limits.TB_Cardinality && !pos.state->castling_rights) {
        pos.state->moves_end = pos.list_start();
        const bool by_distance = rank_by_dtz(root, moves);
        limits.TB_RootInTB = by_distance || rank_by_wdl(pos, moves);

        if (limits.TB_RootInTB) {
            exchange_sort(moves);
            // The search needs the tables only to make progress toward a win without distances.
            if (by_distance || moves.front().value <= 0) limits.TB_Cardinality = 0;
            return limits;
        }
    }
    for (ScoredMove& entry : moves) entry.value = 0;
    return limits;
}

// A result that the 50-move rule spoils shows as a small score that grows as it nears a real one.
Value rank_to_value(int rank, bool use_rule50) {
    if (rank < 0) return -rank_to_value(-rank, use_rule50);
    if (rank == 0) return 0;
    if (rank >= SureWinRank || !use_rule50) return MaxNonMateValue;
    return std::max(3, (rank - 800) * PawnValueEg / 200);
}

} // namespace tessary
