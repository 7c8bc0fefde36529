/*
 * Reads commands line by line and carries them out one after the other. An Interpreter keeps the
 * game that "position" sets and that "go", "d", "bench" and "perft" work on. A search started by
 * "go" runs on while further lines are read, which is how "stop" and "ponderhit" can reach it.
 * Commands that would disturb it end it first, and changed settings wait until no search runs.
 */
#include "uci/uci.h"

#include "board/move_text.h"
#include "platform/console.h"
#include "search/control.h"
#include "search/time_manager.h"
#include "threads/settings.h"
#include "uci/banner.h"
#include "uci/benchmark.h"
#include "uci/diagram.h"
#include "uci/options.h"

namespace tessary {
namespace {

// Longer input is cut off at these bounds, not refused.
constexpr std::size_t MaxFenLength = 127, MaxSearchMoves = 256;

// False when the keyword is not one that takes a value.
bool set_limit(SearchLimits& limits, std::string_view keyword, std::string_view text) {
    // "nodes" is parsed a second time below, in 64 bits, because a node count may exceed an int.
    const int value = parse_number<int>(text);
    // clang-format off
    if      (keyword == "wtime")     limits.time[WHITE] = value;
    else if (keyword == "btime")     limits.time[BLACK] = value;
    else if (keyword == "winc")      limits.inc[WHITE] = value;
    else if (keyword == "binc")      limits.inc[BLACK] = value;
    else if (keyword == "movestogo") limits.moves_to_go = std::max(value, 0);
    else if (keyword == "depth")     limits.depth = value;
    else if (keyword == "movetime")  limits.move_time = value;
    else if (keyword == "mate")      limits.mate = value;
    else if (keyword == "nodes")     limits.nodes = std::uint64_t(parse_number<std::int64_t>(text));
    else return false;
    // clang-format on
    return true;
}

class Interpreter {
public:
    explicit Interpreter(bool single_command) : unattended(single_command) {}

    // False after "quit".
    bool execute(std::string_view line) {
        line = trim_front(line);
        // Without a blank the whole line is the command. An empty line gives an empty command,
        // which ends up among the unknown ones.
        const std::string_view command = line.substr(0, line.find_first_of(Blanks));
        const std::string_view rest = trim_front(line.substr(command.size()));

        // clang-format off
        if      (command == "quit")       stop_search();
        else if (command == "stop")       stop_search();
        else if (command == "ponderhit")  ponderhit();
        else if (command == "uci")        identify();
        else if (command == "ucinewgame") new_game();
        else if (command == "isready")    get_ready();
        else if (command == "go")         go(rest);
        else if (command == "position")   set_position(rest);
        else if (command == "setoption")  setoption(rest);
        else if (command == "bench")      benchmark(game.position(), rest);
        else if (command == "d")          print(describe_position(game.position()));
        else if (command == "perft")      run_perft(rest);
        else print("Unknown command: ", command, ' ', rest, '\n');
        // clang-format on
        return command != "quit";
    }

private:
    static void identify() {
        print_engine_info(true);
        print('\n', option_list(), "uciok\n");
    }

    // The search has to end before its memory is cleared. The node count is zeroed so that nothing
    // left from the last game enters the next.
    static void new_game() {
        finish_search();
        search_clear();
        Time.available_nodes = 0;
    }

    // The protocol wants "readyok" even during a search, so the settings then simply stay pending.
    static void get_ready() {
        if (search_has_ended()) process_delayed_settings();
        print("readyok\n");
    }

    // The old search has to end before the pending settings are applied, as these may replace the
    // threads and the table it uses.
    void go(std::string_view arguments) {
        finish_search();
        process_delayed_settings();

        SearchLimits limits = parse_limits(game.position(), arguments);
        limits.start_time = now();
        limits.unattended = unattended;
        if (unattended) limits.ponder = false; // No "ponderhit" will come to start the clock.
        start_thinking(game, limits, search_options());
    }

    void set_position(std::string_view arguments) {
        std::vector<std::string_view> moves;
        // In "startpos moves e2e4" the keyword is at 9, so the first 8 characters remain and the
        // blank goes. The test for at > 0 keeps at - 1 from wrapping.
        if (const std::size_t at = arguments.find("moves"); at != arguments.npos && at > 0) {
            moves = split(arguments.substr(at + std::string_view("moves").size()));
            arguments = arguments.substr(0, at - 1);
        }

        // The 4 skips "fen" and its blank. The min keeps substr() from throwing when the line ends
        // after "fen"; the FEN is then empty and game.set() refuses it. With neither keyword the
        // game stays as it is.
        std::string_view fen = StartFen;
        if (arguments.starts_with("fen"))
            fen = arguments.substr(std::min<std::size_t>(4, arguments.size()), MaxFenLength);
        else if (!arguments.starts_with("startpos"))
            return;

        if (const FenError error = game.set(fen, option_value(OPT_CHESS960), moves))
            print("info string Invalid position: ", *error, '\n');
    }

    // A benchmark leaves its hash size and threads in force, so the current option values are
    // passed. With the defaults, "3" becomes "16 1 3 current perft".
    void run_perft(std::string_view depth) {
        benchmark(game.position(), concat(option_value(OPT_HASH), ' ', option_value(OPT_THREADS),
                                          ' ', parse_number<int>(depth), " current perft"));
    }

    Game game;
    const bool unattended;
};

} // namespace

SearchLimits parse_limits(const Position& pos, std::string_view arguments) {
    SearchLimits limits;
    const auto words = split(arguments);
    for (auto word = words.begin(); word != words.end(); ++word) {
        // Takes the rest of the line as moves, so limits have to stand before it.
        if (*word == "searchmoves") {
            while (++word != words.end() && limits.searchmoves.size() < MaxSearchMoves)
                limits.searchmoves.push_back(uci_to_move(pos, *word));
            break;
        }
        if (*word == "infinite") limits.infinite = true;
        if (*word == "ponder") limits.ponder = true;
        // A recognised limit uses up two words, hence the extra step. A keyword at the end of the
        // line has no value and is ignored.
        if (word + 1 != words.end() && set_limit(limits, word[0], word[1])) ++word;
    }
    return limits;
}

void uci_loop(std::span<char* const> arguments) {
    Interpreter interpreter(!arguments.empty());
    // The end of the input counts as "quit", so a closed pipe ends the loop.
    if (arguments.empty()) {
        while (interpreter.execute(getline(stdin).value_or("quit"))) continue;
    } else {
        std::string line;
        for (const char* argument : arguments) line += concat(argument, ' ');
        interpreter.execute(line);
    }
    // A "go" from the program's arguments returns while its search still runs; the caller frees
    // the threads and the table next.
    finish_search();
}

} // namespace tessary
