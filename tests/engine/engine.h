// A real engine process, driven through pipes. The tests wait for lines, never for time to pass.
#pragma once

#include <functional>
#include <gmock/gmock.h>
#include <optional>
#include <sys/types.h>

#include "platform/text.h"
#include "support/files.h"

namespace tessary::test {

using ::testing::Contains, ::testing::Each, ::testing::ElementsAre, ::testing::HasSubstr,
    ::testing::IsEmpty, ::testing::MatchesRegex, ::testing::Not, ::testing::StartsWith;

using Lines = std::vector<std::string>;

// How the program under test is started; its last word is the program itself.
inline Lines engine_command;

inline bool program_name_has(std::string_view part) {
    return std::filesystem::path(engine_command.back()).filename().string().find(part) != part.npos;
}

struct Launch {
    Lines arguments = {};
    std::function<void()> in_child = {}; // Runs in the new process, before the program does.
};

class Engine {
public:
    explicit Engine(const Launch& launch = {});
    Engine(const Engine&) = delete;

    // Unless the test has done so, ends the input and expects a clean exit. That is also where a
    // sanitizer's findings show.
    ~Engine();

    // One or more commands, separated by newlines.
    void send(const std::string& commands);

    // The lines up to and including the first with that beginning. Throws when the engine ends or
    // falls silent instead.
    Lines read_through(std::string_view beginning);

    // What the commands print, up to the answer to an "isready" sent after them.
    Lines ask(const std::string& commands);

    // What the commands print, up to and including "bestmove".
    Lines search(const std::string& commands);

    // Ends the input, and returns all that is printed until the process has ended.
    Lines finish(int expected_exit_code = 0);

    // Standard error so far.
    std::string errors() const;

    pid_t process_id() const { return pid; }

private:
    std::optional<std::string> read_line();

    TempFolder folder;
    pid_t pid = 0;
    int input = -1, output = -1;
    std::string unread;
};

// An engine whose start-up lines have been read, and whose table exists.
struct ReadyEngine : Engine {
    explicit ReadyEngine(const std::string& set_up = "ucinewgame") { ask(set_up); }
};

inline int count_lines(const Lines& lines, std::string_view beginning) {
    return int(
        std::ranges::count_if(lines, [=](auto& line) { return line.starts_with(beginning); }));
}

} // namespace tessary::test
