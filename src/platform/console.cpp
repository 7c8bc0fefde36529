/*
 * Reads lines from C streams and writes text to standard output and standard error. Normal output
 * goes through one mutex, so texts from several threads do not mix, and each write is flushed at
 * once. Files are read with the same getline as any other stream.
 */
#include "platform/console.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace tessary {
namespace {

std::mutex io_mutex;

void write_to(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void write_output(std::string_view text) {
    const std::lock_guard lock(io_mutex);
    write_to(stdout, text);
}

// Takes no lock, so fatal can report even while a thread holds io_mutex.
void write_error(std::string_view text) { write_to(stderr, text); }

void fatal(std::string_view message) {
    write_error(message);
    // Other threads may be running, so nothing is destroyed on the way out.
    std::_Exit(EXIT_FAILURE);
}

std::optional<std::string> getline(std::FILE* stream) {
    int c = std::getc(stream);
    // Only an end met before the first character yields nothing. An empty line is an empty string,
    // and a last line without a newline is still returned.
    if (c == EOF) return std::nullopt;

    std::string line;
    for (; c != EOF && c != '\n'; c = std::getc(stream)) line += char(c);
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

std::optional<std::vector<std::string>> read_lines(const std::string& path) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "r"));
    if (!file) return std::nullopt;

    std::vector<std::string> lines;
    while (auto line = getline(file.get())) lines.push_back(std::move(*line));
    // getline ends alike on a read error and at the end of the file, so the stream is asked here,
    // and a partly read file is discarded.
    if (std::ferror(file.get())) return std::nullopt;
    return lines;
}

} // namespace tessary
