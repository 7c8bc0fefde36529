// The real program on a machine that appears to have two NUMA nodes.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/engine.h"
#include "platform/topology.h"

namespace tessary::test {
namespace {

// The processors on which a thread may run, as "2 3 ".
std::string affinity_of(pid_t thread) {
    // Thread 0 means the calling thread. If the call fails, for instance because the thread has
    // just ended, the set stays empty and so does the text.
    cpu_set_t allowed = {};
    sched_getaffinity(thread, sizeof allowed, &allowed);
    std::string text;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &allowed)) text += concat(processor, ' ');
    return text;
}

// Compares the whole text, so "2 " counts threads confined to processor 2 and leaves out those
// that may also run elsewhere.
int threads_with_affinity(const Engine& engine, const std::string& affinity) {
    int count = 0;
    for (const auto& task :
         std::filesystem::directory_iterator(concat("/proc/", engine.process_id(), "/task")))
        count += affinity_of(std::stoi(task.path().filename())) == affinity;
    return count;
}

// From now on the kernel answers this process's every sched_setaffinity() with EINVAL.
void refuse_bindings() {
    // The first rule loads the system call's number. On a match the jump skips nothing and reaches
    // the EINVAL answer; otherwise it skips one rule and reaches the one that allows the call. The
    // filter stays in force across execvp(), so it also binds the program started afterwards.
    sock_filter rules[] = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                           BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_sched_setaffinity, 0, 1),
                           BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
                           BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
    const sock_fprog filter = {std::size(rules), rules};
    prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter);
}

// Builds a folder that looks like the kernel's list of NUMA nodes, with one processor in each
// node. A test's engine sees it because the Launch hook mounts it over the real list in the child,
// just before the program starts.
class TwoNodes : public ::testing::Test {
protected:
    void SetUp() override {
        if (program_name_has(".exe")) GTEST_SKIP() << "Windows has a topology of its own";
        const std::string own = affinity_of(0);
        const auto processors = split(own);
        if (processors.size() < 2) GTEST_SKIP() << "there is only one processor";

        // With at least two processors these differ: "0 1 2 3 " gives 0 for node 0 and 3 for node
        // 1.
        first = processors.front();
        second = processors.back();
        nodes.write("node0/cpulist", first + '\n');
        nodes.write("node1/cpulist", second + '\n');

        // The mount is tried in a child that exits at once, so the test process keeps its own view
        // of the file system.
        const pid_t child = fork();
        if (child == 0) _exit(mount_nodes() ? 0 : 1);
        int status = 1;
        waitpid(child, &status, 0);
        if (status != 0) GTEST_SKIP() << "mounting is not allowed here";
    }

    // For the calling process alone.
    bool mount_nodes() const {
        // The order matters: first a mount namespace of its own, then private propagation for the
        // whole tree, and then the bind mount, which would otherwise spread to the rest of the
        // system.
        return unshare(CLONE_NEWNS) == 0
               && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
               && mount(nodes.path().c_str(), "/sys/devices/system/node", nullptr, MS_BIND, nullptr)
                      == 0;
    }

    const Launch on_two_nodes = {.in_child = [this] { mount_nodes(); }};
    TempFolder nodes;
    std::string first, second;
};

} // namespace

TEST_F(TwoNodes, OnlyThe64BitProgramsOfferNuma) {
    const Lines lines = Engine(on_two_nodes).ask("uci");
    const int expected = !program_name_has("engine32");
    EXPECT_EQ(count_lines(lines, "option name NUMA type string default all"), expected);
    EXPECT_EQ(count_lines(lines, "info string NUMA enabled."), expected);
    EXPECT_EQ(count_lines(lines, "info string Binding"), expected);
}

TEST_F(TwoNodes, ThreadsAreBoundUntilNumaIsSwitchedOff) {
    if (program_name_has("engine32")) GTEST_SKIP() << "engine32 has no NUMA support";
    Engine engine(on_two_nodes);
    // Takes the start-up lines out of the way, because the ElementsAre below accepts nothing
    // beyond the three binding lines.
    engine.read_through("info string NUMA enabled.");
    const auto bound_threads = [&] {
        return std::pair(threads_with_affinity(engine, first + ' '),
                         threads_with_affinity(engine, second + ' '));
    };

    EXPECT_THAT(engine.ask("setoption name LargePages value false\nsetoption name Threads value 3"),
                ElementsAre("info string Binding thread 0 to node 0.",
                            "info string Binding thread 1 to node 1.",
                            "info string Binding thread 2 to node 0."));
    // Threads 0 and 2 went to node 0 and thread 1 to node 1, hence 2 and 1.
    EXPECT_EQ(bound_threads(), std::pair(2, 1));
    engine.search("go depth 8");

    EXPECT_THAT(engine.ask("setoption name NUMA value maybe"),
                ElementsAre("info string Invalid argument."));
    EXPECT_THAT(engine.ask("setoption name NUMA value off"),
                ElementsAre("info string NUMA disabled."));
    engine.search("go depth 8");
    EXPECT_EQ(bound_threads(), std::pair(0, 0));

    EXPECT_EQ(count_lines(engine.ask("setoption name NUMA value on"), "info string Binding"), 3);
}

TEST_F(TwoNodes, AProgramConfinedToOneNodeStaysThere) {
    Engine engine({.in_child = [this] {
        mount_nodes();
        // Affinity is inherited through execvp(), so the program starts out allowed on the second
        // node's processor alone.
        bind_current_thread(parse_processor_list(second));
    }});
    EXPECT_EQ(count_lines(engine.ask("uci"), "option name NUMA"), 0);
    EXPECT_EQ(threads_with_affinity(engine, first + ' '), 0);
}

TEST_F(TwoNodes, AFailedBindingIsOnlyReported) {
    if (program_name_has("engine32")) GTEST_SKIP() << "engine32 has no NUMA support";
    Engine engine({.in_child = [this] {
        mount_nodes();
        refuse_bindings();
    }});
    // 22 is EINVAL on Linux, the error the filter returns. search() also needs a "bestmove", so
    // the search has to go on despite the failure.
    EXPECT_THAT(engine.search("setoption name Threads value 2\ngo depth 5"),
                Contains("info string error code = 22"));
}

} // namespace tessary::test
