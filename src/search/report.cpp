/*
 * Builds the UCI text of a running or finished search and prints it. Each info line joins one root
 * move's score and moves to node, speed and time figures summed over the threads. Those figures
 * are gathered once per report, so its lines agree with each other.
 */
#include "search/report.h"

#include "board/move_text.h"
#include "platform/console.h"
#include "search/time_manager.h"
#include "search/tt.h"

namespace tessary {
namespace {

constexpr std::int64_t ProgressDelay = 3000, HashfullDelay = 1000;

// The fields that all lines of a report share.
std::string effort_fields() {
    // The added 1 keeps the nps division below from dividing by zero at the very start.
    const std::int64_t time = Time.elapsed() + 1;
    const std::uint64_t nodes = threads_nodes_searched();
    return concat(" nodes ", nodes, " nps ", nodes * 1000 / std::uint64_t(time),
                  time > HashfullDelay ? concat(" hashfull ", TT.hashfull()) : "", " tbhits ",
                  threads_tb_hits(), " time ", time);
}

// A line without a score of this iteration shows that of the previous one.
std::string score_fields(const SearchThread& th, int line, Depth depth, Value alpha, Value beta) {
    const RootMoveEntry& entry = th.root_moves[line];
    // Lines past pv_index have not been searched at this depth yet, so they fall back to the
    // previous score and to depth - 1.
    const bool is_current = line <= th.pv_index && entry.score != -InfiniteValue;
    Value value = is_current ? entry.score : entry.previous_score;
    if (value == -InfiniteValue) value = 0;

    std::string_view bound;
    // A value from the tablebase rank replaces any score but a mate, and such a line carries no
    // bound.
    if (TbLimits.TB_RootInTB && std::abs(value) <= MaxNonMateValue)
        value = rank_to_value(entry.tb_rank, TbLimits.TB_UseRule50);
    else if (is_current && line == th.pv_index)
        bound = value >= beta ? " lowerbound" : value <= alpha ? " upperbound" : "";

    return concat("depth ", is_current ? depth : depth - 1, " seldepth ", th.sel_depth, " multipv ",
                  line + 1, " score ", uci_value(value), bound);
}

} // namespace

bool reports_progress() { return Time.elapsed() > ProgressDelay; }

std::string pv_lines(const SearchThread& th, Depth depth, Value alpha, Value beta) {
    // Depth 1 has no earlier iteration to fall back on, so lines beyond pv_index are left out.
    const int lines =
        depth == 1 ? th.pv_index + 1 : std::min(Options.multi_pv, th.root_moves.count);
    const std::string effort = effort_fields();

    std::string text;
    for (int line = 0; line < lines; ++line) {
        text += concat("info ", score_fields(th, line, depth, alpha, beta), effort, " pv");
        for (const Move m : th.root_moves[line].line())
            text += ' ' + uci_move(m, th.position.chess960);
        text += '\n';
    }
    return text;
}

void uci_print_pv(const SearchThread& th, Depth depth, Value alpha, Value beta) {
    print(pv_lines(th, depth, alpha, beta));
}

void print_current_move(const SearchThread& th, Depth depth, Move m, int move_count) {
    // A move_count of 1 with pv_index 2 is printed as 3.
    print("info depth ", depth, " currmove ", uci_move(m, th.position.chess960), " currmovenumber ",
          move_count + th.pv_index, '\n');
}

void print_final_position(const Position& pos) {
    // Without a move, being in check means mate; otherwise it is stalemate, scored 0.
    print("info depth 0 score ", uci_value(pos.checkers() ? -MateValue : 0), '\n');
}

void print_best_move(std::string_view info_lines, const RootMoveEntry& best, bool chess960) {
    print(info_lines, "bestmove ", uci_move(best.move(), chess960),
          best.pv_length > 1 ? " ponder " + uci_move(best.pv[1], chess960) : "", '\n');
}

} // namespace tessary
