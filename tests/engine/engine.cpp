/*
 * Runs a program as a child process and talks to it through two pipes, while its standard error
 * goes to a file in a temporary folder. The constructor starts the program, send() writes
 * commands, and read_line() cuts the byte stream into lines for the calls that wait for an answer.
 * Bytes beyond the current line stay in `unread` for the next call, so output is consumed once and
 * in order. main() has to fill engine_command before an Engine is built.
 */
#include "engine/engine.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace tessary::test {
namespace {

// Only a hung engine is silent for so long, even under an emulator or a sanitizer.
constexpr int PatienceMs = 180'000;

std::array<int, 2> make_pipe() {
    std::array<int, 2> ends;
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
    return ends;
}

} // namespace

Engine::Engine(const Launch& launch) {
    Lines words = engine_command;
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The file has to exist before the child opens it, as that open() does not create one.
    folder.write("stderr", "");
    const auto to_engine = make_pipe(), from_engine = make_pipe();
    pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start a process");
    if (pid == 0) {
        // The copies made by dup2() lose the close-on-exec flag, so they outlive execvp() while
        // the pipes' own descriptors do not.
        dup2(to_engine[0], STDIN_FILENO);
        dup2(from_engine[1], STDOUT_FILENO);
        dup2(open(folder.path("stderr").c_str(), O_WRONLY | O_CLOEXEC), STDERR_FILENO);
        if (launch.in_child) launch.in_child();
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // If the parent kept from_engine[1], read() would never report the end of the output.
    close(to_engine[0]);
    close(from_engine[1]);
    input = to_engine[1];
    output = from_engine[0];
}

Engine::~Engine() {
    if (input >= 0) finish();
    close(output);
}

void Engine::send(const std::string& commands) {
    const std::string text = commands + '\n';
    if (write(input, text.data(), text.size()) != std::ssize(text))
        throw std::runtime_error("the engine no longer reads its input\n" + errors());
}

std::optional<std::string> Engine::read_line() {
    while (unread.find('\n') == unread.npos) {
        pollfd readable = {output, POLLIN, 0};
        // A timeout gives 0 and an error -1; both count as a hang. Killing the process lets the
        // waitpid() in finish() return.
        if (poll(&readable, 1, PatienceMs) <= 0) {
            ADD_FAILURE() << "the engine hangs";
            kill(pid, SIGKILL);
            return std::nullopt;
        }
        std::array<char, 4096> chunk;
        const ssize_t size = read(output, chunk.data(), chunk.size());
        if (size <= 0) return std::nullopt;
        unread.append(chunk.data(), std::size_t(size));
    }
    std::string line = unread.substr(0, unread.find('\n'));
    unread.erase(0, line.size() + 1);
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

Lines Engine::read_through(std::string_view beginning) {
    Lines lines;
    while (const auto line = read_line())
        if (lines.emplace_back(*line).starts_with(beginning)) return lines;
    throw std::runtime_error(concat("the engine never printed \"", beginning, "\"\n", errors()));
}

Lines Engine::ask(const std::string& commands) {
    send(commands + "\nisready");
    Lines lines = read_through("readyok");
    lines.pop_back();
    return lines;
}

Lines Engine::search(const std::string& commands) {
    send(commands);
    return read_through("bestmove");
}

Lines Engine::finish(int expected_exit_code) {
    // The -1 tells the destructor that finish() has run. The output is drained before waitpid(),
    // since a child blocked on a full pipe would never exit.
    close(std::exchange(input, -1));
    Lines lines;
    while (const auto line = read_line()) lines.push_back(*line);

    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected_exit_code)
        << "wait status " << status << '\n'
        << errors();
    return lines;
}

std::string Engine::errors() const {
    std::string text = read_file(folder.path("stderr"));
    std::erase(text, '\r');
    return text;
}

} // namespace tessary::test

int main(int argc, char* argv[]) {
    ::testing::InitGoogleMock(&argc, argv);
    tessary::test::engine_command.assign(argv + 1, argv + argc);
    if (argc < 2 && !::testing::GTEST_FLAG(list_tests)) {
        std::fputs("usage: engine_tests [GTEST OPTION...] [EMULATOR...] PROGRAM\n", stderr);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    return RUN_ALL_TESTS();
}
