#include "search/time_manager.h"

#include <cmath>
#include <limits>

#include "search/thread.h"

namespace tessary {
namespace {

// The clock is planned for at most so many moves, and the overhead reserved for at most so many.
constexpr int MoveHorizon = 50, OverheadHorizon = 40;

// The search stops this long before the maximum, since it looks at the clock only now and then.
constexpr int StopMargin = 9;

// How much more than its fair share a move may take: a multiple of its own, but no more than a part
// of the other moves' time.
struct Greed {
    double max_ratio, steal_ratio;
};

constexpr Greed Optimum = {1, 0}, Maximum = {7.09, 0.35};

std::atomic<Milliseconds> lastInfoTime = now();

// A fit to how many games are still undecided at that ply. It never quite reaches zero.
double importance(int ply) {
    return std::pow(1 + std::exp((ply - 58.4) / 7.64), -0.183) + std::numeric_limits<double>::min();
}

// The part of my_time for this move, given its importance and that of the other moves together.
std::int64_t remaining(std::int64_t my_time, double own, double others, Greed greed) {
    const double by_multiple = greed.max_ratio * own / (greed.max_ratio * own + others);
    const double by_stealing = (own + greed.steal_ratio * others) / (own + others);
    return std::int64_t(double(my_time) * std::min(by_multiple, by_stealing));
}

bool hard_limit_reached(std::int64_t elapsed) {
    if (Limits.use_time_management()) return elapsed >= Time.maximum_time - StopMargin;
    return (Limits.move_time && elapsed >= Limits.move_time)
           || (Limits.nodes && threads_nodes_searched() >= Limits.nodes);
}

// More time when the score is falling or the best move keeps changing, less when all is well.
double soft_limit(Value value) {
    const int trouble = std::clamp(
        357 + 119 * mainThread.failed_low - 6 * (value - mainThread.previous_score), 229, 715);
    return trouble * ((1 + mainThread.best_move_changes) * double(Time.optimum_time)) / 628;
}

// Under the mutex, so that "ponderhit" cannot come between the test and the flag.
void stop_unless_pondering() {
    const std::lock_guard lock(Signals.mutex);
    (Limits.ponder ? Signals.stop_on_ponderhit : Signals.stop) = true;
}

} // namespace

void TimeManager::allocate(Color us, int ply) {
    if (Options.nodestime) {
        if (available_nodes == 0) available_nodes = Options.nodestime * Limits.time[us];
        Limits.nodes_per_ms = Options.nodestime;
        Limits.time[us] = available_nodes;
        Limits.inc[us] *= Options.nodestime;
    }

    const std::int64_t minimum = Options.minimum_thinking_time;
    start_time = Limits.start_time;
    optimum_time = maximum_time = std::max(Limits.time[us], minimum);

    // Plan for every number of moves that may be left, and keep the most careful plan.
    const int horizon =
        Limits.moves_to_go ? std::min(Limits.moves_to_go, MoveHorizon) : MoveHorizon;
    const double own = importance(ply) * Options.slow_mover / 100;
    double others = 0;
    for (int moves = 1; moves <= horizon; ++moves) {
        const int overhead = Options.move_overhead * (2 + std::min(moves, OverheadHorizon));
        const std::int64_t time =
            std::max<std::int64_t>(Limits.time[us] + Limits.inc[us] * (moves - 1) - overhead, 0);
        optimum_time = std::min(optimum_time, minimum + remaining(time, own, others, Optimum));
        maximum_time = std::min(maximum_time, minimum + remaining(time, own, others, Maximum));
        others += importance(ply + 2 * moves);
    }

    if (Options.ponder) optimum_time += optimum_time / 4;
}

void TimeManager::settle(Color us) {
    if (Limits.nodes_per_ms)
        available_nodes += Limits.inc[us] - std::int64_t(threads_nodes_searched());
}

std::int64_t TimeManager::elapsed() const {
    return Limits.nodes_per_ms ? std::int64_t(threads_nodes_searched()) : now() - start_time;
}

void check_time() {
    const std::int64_t elapsed = Time.elapsed();
    const Milliseconds tick = Limits.start_time + elapsed;
    if (std::uint64_t(tick - lastInfoTime) >= 1000) {
        lastInfoTime = tick;
        dbg_print();
    }
    if (!Limits.ponder && hard_limit_reached(elapsed)) Signals.stop = true;
}

void apply_stop_rule(Value value, Move easy_move) {
    const RootMoveList& root_moves = Threads.main().root_moves;
    const std::int64_t elapsed = Time.elapsed();
    if (root_moves.count == 1 || double(elapsed) > soft_limit(value))
        return stop_unless_pondering();

    mainThread.easy_move_played = root_moves[0].move() == easy_move
                                  && mainThread.best_move_changes < 0.03
                                  && elapsed > Time.optimum_time * 5 / 44;
    if (mainThread.easy_move_played) stop_unless_pondering();
}

} // namespace tessary
