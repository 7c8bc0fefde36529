// Lines in and out. Each call of print() is one locked and flushed write, so what different
// threads print never interleaves, and a program reading a pipe sees it at once.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace tessary {

void write_output(std::string_view text);
void write_error(std::string_view text);

void print(const auto&... parts) { write_output(concat(parts...)); }
void print_error(const auto&... parts) { write_error(concat(parts...)); }

// Ends the process with exit code 1. Any thread may call it.
[[noreturn]] void fatal(std::string_view message);

// The next line without its line end, or nothing at the end of the input.
std::optional<std::string> getline(std::FILE* stream);

// All lines of a text file, or nothing if it cannot be read.
std::optional<std::vector<std::string>> read_lines(const std::string& path);

} // namespace tessary
