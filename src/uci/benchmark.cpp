/*
 * Runs a fixed workload over a list of positions and reports the time, the nodes and the speed.
 * The arguments are parsed and checked before anything changes, then the hash size and thread
 * count are put in force and the positions loaded. Each position is either searched under the
 * given limit or has its legal move tree counted, and both ways add to the same node total. The
 * positions are set up in a separate game, so the caller's stays as it is.
 */
#include "uci/benchmark.h"

#include "board/make_move.h"
#include "board/move_text.h"
#include "board/movegen.h"
#include "board/perft.h"
#include "platform/console.h"
#include "search/control.h"
#include "search/time_manager.h"
#include "threads/settings.h"
#include "uci/bench_positions.h"
#include "uci/options.h"

namespace tessary {
namespace {

using FenList = std::vector<std::string>;

struct BenchRequest {
    int hash_mb;
    int threads;
    std::int64_t limit;
    std::string_view positions;
    std::string_view limit_type;

    bool is_perft() const { return limit_type == "perft"; }
};

// The words count by position, and those left out take defaults: "64 4 10" means 64 MB, four
// threads and depth 10 on the default positions. The two text fields are views, so the argument
// text must outlive the request.
BenchRequest parse_request(std::string_view arguments) {
    const auto words = split(arguments, " ");
    const auto word = [&](std::size_t i, std::string_view otherwise) {
        return i < words.size() ? words[i] : otherwise;
    };
    return {parse_number<int>(word(0, "16")), parse_number<int>(word(1, "1")),
            parse_number<std::int64_t>(word(2, "13")), word(3, "default"), word(4, "depth")};
}

std::optional<std::string> objection_to(const BenchRequest& request) {
    if (request.hash_mb < 1 || request.hash_mb > MaxHashMb)
        return concat("Invalid hash size: it must be from 1 to ", MaxHashMb, " MB.");
    if (request.threads < 1 || request.threads > MaxThreads)
        return concat("Invalid thread count: it must be from 1 to ", MaxThreads, '.');
    // The limit is tested both as given and as a Depth, because the conversion could turn a hugely
    // negative number into a large depth.
    if (request.is_perft()
        && std::max<std::int64_t>(request.limit, Depth(request.limit)) > Game::MaxDepth)
        return concat("Invalid perft depth: it must be at most ", Game::MaxDepth, '.');
    return std::nullopt;
}

// Perft and unknown limit types end up in the depth branch, and run takes the perft depth from
// there.
SearchLimits limits_of(const BenchRequest& request) {
    SearchLimits limits;
    if (request.limit_type == "time")
        limits.move_time = int(request.limit);
    else if (request.limit_type == "nodes")
        limits.nodes = std::uint64_t(request.limit);
    else if (request.limit_type == "mate")
        limits.mate = int(request.limit);
    else
        limits.depth = Depth(request.limit);
    return limits;
}

// Anything but the two reserved words is taken as a file name, and nothing comes back if that file
// cannot be read.
std::optional<FenList> position_list(std::string_view source, const Position& current) {
    if (source == "default") return FenList(std::begin(Defaults), std::end(Defaults));
    if (source == "current") return FenList{pos_fen(current)};
    return read_lines(std::string(source));
}

// Blank lines go silently, while a position that cannot be set up is reported first. This uses the
// game as a test board, so run must set each position again.
void drop_invalid_positions(FenList& fens, Game& game) {
    std::erase_if(fens, [&](const std::string& fen) {
        if (trim_front(fen).empty()) return true;
        const FenError error = game.set(fen, false);
        if (error) print_error("Invalid position: ", *error, ": ", fen, '\n');
        return error.has_value();
    });
}

// Prints the leaves below each move, and returns their sum.
std::uint64_t count_leaves(Position& pos, Depth depth) {
    pos.state->moves_end = pos.list_start();
    std::uint64_t total = 0;
    for (const ScoredMove& entry : LegalMoves(pos)) {
        // The move itself is the first ply, so depth 5 leaves perft 4 below it. A depth of 0 or
        // less counts as 1.
        const std::uint64_t leaves = after_move(
            pos, entry.move, [=](Position& p) { return perft(p, std::max(depth, 1) - 1); });
        print(uci_move(entry.move, pos.chess960), ": ", leaves, '\n');
        total += leaves;
    }
    return total;
}

// Returns the nodes searched.
std::uint64_t search_position(Game& game, SearchLimits limits) {
    // The limits are a copy, so each position gets its own start time. The node count is read
    // after finish_search, so that it covers the whole search.
    limits.start_time = now();
    start_thinking(game, limits, search_options());
    finish_search();
    return threads_nodes_searched();
}

void run(const BenchRequest& request, FenList fens) {
    Game game;
    drop_invalid_positions(fens, game);
    const SearchLimits limits = limits_of(request);

    const Milliseconds start = now();
    std::uint64_t nodes = 0;
    for (std::size_t i = 0; i < fens.size(); ++i) {
        static_cast<void>(game.set(fens[i], option_value(OPT_CHESS960))); // Checked above.
        print_error("\nPosition: ", i + 1, '/', fens.size(), '\n');
        nodes += request.is_perft() ? count_leaves(game.position(), limits.depth)
                                    : search_position(game, limits);
    }

    // The added millisecond keeps the division below from meeting zero. For 500000 nodes in 249
    // ms, elapsed is 250 and the speed 2000000.
    const auto elapsed = std::uint64_t(now() - start + 1);
    dbg_print();
    print_error("\n===========================", "\nTotal time (ms) : ", elapsed,
                "\nNodes searched  : ", nodes, "\nNodes/second    : ", nodes * 1000 / elapsed,
                '\n');
}

} // namespace

void benchmark(const Position& current, std::string_view arguments) {
    const BenchRequest request = parse_request(arguments);
    if (const auto objection = objection_to(request)) return print_error(*objection, '\n');

    // process_delayed_settings may not run during a search, so any search must end first. The new
    // values go into the delayed settings, because it finds what changed by comparing them with
    // those in force. They stay in force after the benchmark.
    finish_search();
    delayed_settings.tt_size_mb = request.hash_mb;
    delayed_settings.num_threads = request.threads;
    process_delayed_settings();
    search_clear();

    auto fens = position_list(request.positions, current);
    if (!fens) return print_error("Unable to open file ", request.positions, '\n');
    run(request, std::move(*fens));
}

} // namespace tessary
