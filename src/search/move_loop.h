// The second half of a node: its moves, with their extensions, pruning and reductions.
#pragma once

#include "board/psqt.h"
#include "search/late_moves.h"
#include "search/move_picker.h"
#include "search/node.h"
#include "search/report.h"

namespace tessary {

inline constexpr Depth MinSingularDepth = 8, SingularDepthSlack = 3;
inline constexpr Value SingularMarginPerPly = 2;

// A quiet move is pruned below these depths (as reduced) for its history, for a hopeless
// evaluation, and for losing material; any other move only for losing material.
inline constexpr Depth HistoryPruningDepth = 3, QuietFutilityDepth = 7, QuietExchangeDepth = 8;
inline constexpr Depth TacticalExchangeDepth = 7;
inline constexpr Value QuietFutilityMargin = 256, QuietFutilityMarginPerPly = 200;
inline constexpr Value QuietExchangeMargin = 35; // Times the square of the depth.

// With less non-pawn material than this, an advanced pawn's move does not count as quiet.
inline constexpr Value PawnRaceMaterial = 5000;

inline constexpr Depth MinReductionDepth = 3;
inline constexpr int NeutralHistory = 8000, HistoryPerPly = 20000;

// Kept apart from MoveLoop, so that the compiler may hold that in registers.
struct MoveLoopBuffers {
    std::array<Move, 64> quiets; // Searched without becoming the best move.
    PvBuffer child_pv;
};

template <NodeKind Kind>
class MoveLoop {
public:
    FORCE_INLINE MoveLoop(Node& searched, MoveLoopBuffers& room) : node(searched), buffers(room) {}

    FORCE_INLINE Value run() {
        picker_init(th, node.tt.move, depth);
        while (const Move m = picker.next_move()) {
            if (m == node.excluded_move || (RootNode && !root_entry(m))) continue;
            count_move(m);
            tt_prefetch(key_after(pos, m));

            const Candidate move = examine(m);
            if (!RootNode && prune(move)) continue;
            if (!RootNode && !is_legal(pos, m)) {
                ss->move_count = --move_count;
                continue;
            }

            node.play(m, move.is_check);
            const Value value = search_child(move);
            undo_move(pos, m);

            // An interrupted search has no value, and must leave no trace.
            if (Signals.stopped()) return 0;
            if constexpr (RootNode) update_root_entry(m, value);
            if (record_value(move, value)) break;
        }
        return conclude();
    }

private:
    static constexpr bool RootNode = Kind == ROOT_NODE, PvNode = Kind != NON_PV_NODE;

    struct Candidate {
        Move move;
        Piece piece;
        bool is_quiet, is_check, is_extended;
    };

    FORCE_INLINE bool is_late() const { return move_count >= late_move_count; }
    FORCE_INLINE Depth child_depth(const Candidate& c) const { return depth - 1 + c.is_extended; }
    FORCE_INLINE Depth base_reduction() const {
        return late_move_reduction(PvNode, improving, depth, move_count);
    }

    // Null for a move outside the group of root moves that is being searched.
    FORCE_INLINE RootMoveEntry* root_entry(Move m) const {
        const auto group = th.root_moves.range(th.pv_index, th.pv_last);
        const auto entry = std::ranges::find(group, m, &RootMoveEntry::move);
        return entry == group.end() ? nullptr : &*entry;
    }

    FORCE_INLINE void count_move(Move m) {
        ss->move_count = ++move_count;
        if (RootNode && th.is_main() && reports_progress())
            print_current_move(th, depth, m, move_count);
        if constexpr (PvNode) ss[1].pv = nullptr;
    }

    FORCE_INLINE Candidate examine(Move m) {
        Candidate c = {m, pos.moved_piece(m), !pos.is_capture_or_promotion(m), gives_check(pos, m),
                       false};
        if (m == singular_candidate && is_legal(pos, m))
            c.is_extended = is_singular(m);
        else
            c.is_extended = c.is_check && !is_late() && exchange_reaches(m, 0);
        return c;
    }

    // The table's move, if it failed high in a search of nearly this depth.
    FORCE_INLINE Move find_singular_candidate() const {
        if (RootNode || depth < MinSingularDepth || node.excluded_move) return NO_MOVE;
        const TTEntry& entry = *node.tt.entry;
        const bool proven =
            (entry.bound() & LOWER_BOUND) && entry.depth >= depth - SingularDepthSlack;
        return proven ? node.tt.move : NO_MOVE;
    }

    // Whether every other move falls clearly short of this one.
    FORCE_INLINE bool is_singular(Move m) {
        const Value bar = std::max(node.tt.value - SingularMarginPerPly * depth, -MateValue);
        const Move countermove = ss->picker_countermove;

        const NoEarlyPruning guard(ss);
        ss->excluded_move = m;
        const Value value = search_NonPV(th, bar - 1, depth / 2, node.cut_node);
        ss->excluded_move = NO_MOVE;

        picker_restart(pos, m, depth, countermove);
        return value < bar;
    }

    // Whether the move goes unsearched. None does until some move has escaped mate.
    FORCE_INLINE bool prune(const Candidate& c) {
        if (best_value <= -MateInMaxPlyValue || !node.has_pieces()) return false;

        if (!c.is_quiet || c.is_check || contains(racing_pawns, from_square(c.move)))
            return depth < TacticalExchangeDepth && !c.is_extended
                   && !exchange_reaches(c.move, -PawnValueEg * depth);

        const Depth reduced = std::max(depth - 1 - base_reduction(), 0);
        if (is_late() || is_futile(reduced)) {
            if (picker.is_at(PICK_QUIETS)) skip_plain_quiets();
            return true;
        }
        return (reduced < HistoryPruningDepth && has_poor_history(c))
               || (reduced < QuietExchangeDepth
                   && !see_test(pos, c.move, -QuietExchangeMargin * reduced * reduced));
    }

    // For a threshold of at most 0, which the picker has already tested for a good capture.
    FORCE_INLINE bool exchange_reaches(Move m, Value threshold) const {
        return picker.is_at(PICK_GOOD_CAPTURES) || see_test(pos, m, threshold);
    }

    FORCE_INLINE bool is_futile(Depth reduced) const {
        const Value margin = QuietFutilityMargin + QuietFutilityMarginPerPly * reduced;
        return reduced < QuietFutilityDepth && !node.in_check
               && ss->static_eval + margin <= node.alpha;
    }

    // Once one quiet move is late or futile, so are all that follow. This counts them without
    // examining each, up to the next that might be a check, a promotion or a racing pawn's move.
    FORCE_INLINE void skip_plain_quiets() {
        if (node.excluded_move || ss->discovered_check_candidates) return;

        auto special = ss->checking_squares;
        special[PAWN] |= shift<NORTH>(racing_pawns) | shift<SOUTH>(racing_pawns) | BackRanksBB;
        special[KING] = pos.pieces(ROOK); // Castling.
        move_count += picker.skip_quiets_to(special);
    }

    // The oldest table has a say only when one of the two others is missing.
    FORCE_INLINE bool has_poor_history(const Candidate& c) const {
        const auto is_poor = [&](const CmhSubtable* table) {
            return !table || (*table)[c.piece][to_square(c.move)] < 0;
        };
        const auto [cmh, fmh, fmh2] = follow_ups;
        return is_poor(cmh) && is_poor(fmh) && ((cmh && fmh) || is_poor(fmh2));
    }

    // Called with the move made.
    FORCE_INLINE Depth reduction(const Candidate& c) {
        Depth r = base_reduction();
        if (!c.is_quiet) return std::max(r - 1, 0);

        // Taking the move back loses material if the piece has fled from a capture.
        const Square from = from_square(c.move), to = to_square(c.move);
        if (node.cut_node)
            r += 2;
        else if (kind_of(c.move) == MOVE_NORMAL && !see_test(pos, make_move(to, from), 0))
            r -= 2;

        const int history = follow_ups.sum(c.piece, to)
                            + th.history[color_of(c.piece)][from_to(c.move)] - NeutralHistory;
        ss->history_score = history;
        if (history > 0 && ss[-1].history_score < 0) --r;
        if (history < 0 && ss[-1].history_score > 0) ++r;
        return std::max(r - history / HistoryPerPly, 0);
    }

    // A late move first gets a reduced search, and the full depth only if that beats alpha.
    FORCE_INLINE Value scout(const Candidate& c) {
        const Value child_alpha = -(node.alpha + 1);
        if (depth >= MinReductionDepth && move_count > 1 && (c.is_quiet || is_late())) {
            const Depth reduced = std::max(child_depth(c) - reduction(c), 1);
            const Value value = -search_NonPV(th, child_alpha, reduced, true);
            if (value <= node.alpha || reduced == child_depth(c)) return value;
        }
        return -search_zero_window(th, child_alpha, child_depth(c), !node.cut_node);
    }

    // Only the first move, and one whose zero-window search says it is better, get the full window.
    FORCE_INLINE Value search_child(const Candidate& c) {
        if (!PvNode || move_count > 1) {
            const Value value = scout(c);
            if (!PvNode || value <= node.alpha || (!RootNode && value >= node.beta)) return value;
        }
        ss[1].pv = buffers.child_pv.data();
        ss[1].pv[0] = NO_MOVE;
        return -search_full_window(th, -node.beta, -node.alpha, child_depth(c));
    }

    // Every move but the best gets the lowest score, so that sorting leaves their order alone.
    FORCE_INLINE void update_root_entry(Move m, Value value) {
        RootMoveEntry& entry = *root_entry(m);
        if (move_count > 1 && value <= node.alpha) {
            entry.score = -InfiniteValue;
            return;
        }
        entry.score = value;
        entry.pv_length = 1;
        for (const Move* rest = ss[1].pv; *rest != NO_MOVE;) entry.pv[entry.pv_length++] = *rest++;
        if (move_count > 1 && th.is_main()) mainThread.best_move_changes += 1;
    }

    // True on a cut-off.
    FORCE_INLINE bool record_value(const Candidate& c, Value value) {
        best_value = std::max(best_value, value);
        if (value > node.alpha) {
            best_move = c.move;
            if constexpr (Kind == PV_NODE) update_pv(ss, c.move);
            if (!PvNode || value >= node.beta) return true;
            node.alpha = value;
        } else if (c.is_quiet && quiet_count < buffers.quiets.size()) {
            buffers.quiets[quiet_count++] = c.move;
        }
        return false;
    }

    FORCE_INLINE Value conclude() {
        if (move_count == 0) {
            if (node.excluded_move) return node.alpha;
            best_value = node.in_check ? mated_in(ss->ply) : DrawValue[pos.side_to_move];
        } else if (best_move) {
            node.credit_best_move(best_move, std::span(buffers.quiets).first(quiet_count));
        } else if (depth >= 3 && is_real_move(ss[-1].current_move)) {
            node.judge_previous_move(stat_bonus(depth));
        }

        if (!node.excluded_move) {
            const Bound below_beta = best_move ? EXACT_BOUND : UPPER_BOUND;
            node.tt.entry->save(node.key, value_to_tt(best_value, ss->ply),
                                best_value >= node.beta ? LOWER_BOUND : below_beta, depth,
                                best_move, ss->static_eval);
        }
        return best_value;
    }

    Node& node;
    MoveLoopBuffers& buffers;
    SearchThread& th = node.th;
    Position& pos = node.pos;
    PlyState* const ss = node.ss;
    const Depth depth = node.depth;

    MovePicker picker{th};
    const FollowUps follow_ups{ss};
    const bool improving = ss->static_eval >= ss[-2].static_eval || ss[-2].static_eval == NoValue;
    const int late_move_count = futility_move_count(improving, depth);
    const Bitboard racing_pawns =
        pos.non_pawn_material() < PawnRaceMaterial ? advanced_pawns(pos) : 0;
    const Move singular_candidate = find_singular_candidate();

    int move_count = 0;
    std::size_t quiet_count = 0;
    Value best_value = -InfiniteValue;
    Move best_move = NO_MOVE;
};

} // namespace tessary
