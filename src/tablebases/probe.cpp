// Where a capture is the best move, a table may store whatever compresses best, and it knows
// nothing of en passant. So every probe plays out the captures first.
#include "tablebases/probe.h"

#include <limits>
#include <span>

#include "board/make_move.h"
#include "board/movegen.h"
#include "tablebases/registry.h"

namespace tessary {
namespace {

using MoveList = std::span<const ScoredMove>;

// Below every result.
constexpr auto NoCapture = Wdl(WDL_LOSS - 1);

// Keeps the moves from the list's start to its given end that are legal and wanted.
MoveList keep_moves(Position& pos, ScoredMove* end, auto wanted) {
    pos.state->moves_end = std::remove_if(pos.list_start(), end, [&](const ScoredMove& entry) {
        return !wanted(entry.move) || !is_legal(pos, entry.move);
    });
    return {pos.list_start(), pos.state->moves_end};
}

MoveList legal_captures(Position& pos) {
    const auto is_capture = [&](Move m) { return pos.is_capture(m); };
    if (pos.checkers())
        return keep_moves(pos, generate_evasions(pos, pos.list_start()), is_capture);

    // The generator promotes to queens only.
    ScoredMove* end = generate_captures(pos, pos.list_start());
    for (const auto [m, value] : MoveList(pos.list_start(), end))
        if (kind_of(m) == MOVE_PROMOTION)
            for (const PieceType pt : {ROOK, BISHOP, KNIGHT})
                (end++)->move = make_promotion(from_square(m), to_square(m), pt);
    return keep_moves(pos, end, is_capture);
}

MoveList legal_non_captures(Position& pos) {
    return keep_moves(pos, generate_pseudo_legal(pos, pos.list_start()),
                      [&](Move m) { return !pos.is_capture(m); });
}

bool is_pawn_move(const Position& pos, Move m) { return type_of(pos.moved_piece(m)) == PAWN; }

bool can_only_capture_en_passant(const Position& pos) {
    return std::ranges::all_of(LegalMoves(pos), [](const ScoredMove& entry) {
        return kind_of(entry.move) == MOVE_EN_PASSANT;
    });
}

std::optional<Wdl> probe_wdl_table(const Position& pos) {
    if (pos.piece_count() == 2) return WDL_DRAW;
    const TableFile* const table = find_wdl_table(pos.state->material_key);
    return table ? table->read_wdl(pos) : std::nullopt;
}

std::optional<Wdl> probe_ab(Position& pos, Wdl alpha, Wdl beta);

// The result of a capture for the side that makes it.
std::optional<Wdl> probe_capture(Position& pos, Move m, Wdl alpha, Wdl beta) {
    const auto reply = after_move(pos, m, [&](Position& p) { return probe_ab(p, -beta, -alpha); });
    return reply ? std::optional(-*reply) : std::nullopt;
}

// Alpha-beta over the captures, with the table's value for making none.
std::optional<Wdl> probe_ab(Position& pos, Wdl alpha, Wdl beta) {
    for (const ScoredMove& capture : legal_captures(pos)) {
        const auto value = probe_capture(pos, capture.move, alpha, beta);
        if (!value || (*value > alpha && *value >= beta)) return value;
        alpha = std::max(alpha, *value);
    }
    const auto stored = probe_wdl_table(pos);
    return stored ? std::optional(std::max(alpha, *stored)) : std::nullopt;
}

Probe<int> probe_dtz(Position& pos, bool may_search);

// For the side to move that the table does not store. The winner hurries and the loser delays.
Probe<int> search_one_ply(Position& pos, MoveList moves, Wdl wdl) {
    constexpr int NoWin = std::numeric_limits<int>::max();
    Probe<int> best = {wdl > WDL_DRAW ? NoWin : wdl_to_dtz(wdl), PROBE_OTHER_SIDE};

    for (const ScoredMove& entry : moves) {
        if (is_pawn_move(pos, entry.move)) continue;

        // In a sound file the children are stored. In a damaged one the search must still end.
        const auto child =
            after_move(pos, entry.move, [](Position& p) { return probe_dtz(p, false); });
        if (child.failed()) return {};

        best.success = child.success;
        if (wdl < WDL_DRAW)
            best.value = std::min(best.value, -1 - child.value);
        else if (child.value < 0)
            best.value = std::min(best.value, 1 - child.value);
    }
    return best.value == NoWin ? Probe<int>{} : best;
}

Probe<int> probe_dtz(Position& pos, bool may_search) {
    auto [wdl, success] = TB_probe_wdl(pos);
    if (wdl == WDL_DRAW || success == PROBE_ZEROING) return {wdl_to_dtz(wdl), success};

    // Nor does the table hold a position that a pawn move wins.
    const MoveList moves = legal_non_captures(pos);
    if (wdl > WDL_DRAW)
        for (const ScoredMove& entry : moves) {
            if (!is_pawn_move(pos, entry.move)) continue;
            const Probe<Wdl> child = after_move(pos, entry.move, TB_probe_wdl);
            if (child.failed()) return {};
            success = child.success;
            if (-child.value == wdl) return {wdl_to_dtz(wdl), success};
        }

    const TableFile* const table = find_dtz_table(pos.state->material_key);
    if (!table) return {};
    if (!table->stores_side_to_move(pos))
        return may_search ? search_one_ply(pos, moves, wdl) : Probe<int>{};

    const std::optional<int> plies = table->read_dtz(pos, wdl);
    if (!plies) return {};
    return {wdl_to_dtz(wdl) + (wdl > WDL_DRAW ? *plies : -*plies), success};
}

} // namespace

Probe<Wdl> TB_probe_wdl(Position& pos) {
    Wdl best_capture = NoCapture, best_en_passant = NoCapture;
    for (const ScoredMove& capture : legal_captures(pos)) {
        const auto value = probe_capture(pos, capture.move, best_capture, WDL_WIN);
        if (!value) return {};
        if (*value <= best_capture) continue;
        if (*value == WDL_WIN) return {WDL_WIN, PROBE_ZEROING};

        Wdl& best = kind_of(capture.move) == MOVE_EN_PASSANT ? best_en_passant : best_capture;
        best = std::max(best, *value);
    }

    const std::optional<Wdl> stored = probe_wdl_table(pos);
    if (!stored) return {};
    if (best_en_passant > std::max(best_capture, *stored)) return {best_en_passant, PROBE_ZEROING};

    best_capture = std::max(best_capture, best_en_passant);
    if (best_capture >= *stored)
        return {best_capture, best_capture > WDL_DRAW ? PROBE_ZEROING : PROBE_OK};

    // What the table takes for stalemate is none: the capture is forced.
    if (best_en_passant != NoCapture && *stored == WDL_DRAW && can_only_capture_en_passant(pos))
        return {best_en_passant, PROBE_ZEROING};
    return {*stored, PROBE_OK};
}

Probe<int> TB_probe_dtz(Position& pos) { return probe_dtz(pos, true); }

} // namespace tessary
