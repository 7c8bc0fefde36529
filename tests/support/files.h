// Data that the tests read, and a place for the files that they write.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessary::test {

// Empty when the build was not given the folder.
std::string syzygy_dir();
std::string checks_dir();

#define SKIP_WITHOUT(folder)                                                                       \
    if (::tessary::test::folder().empty()) GTEST_SKIP() << "the build was given no " #folder

// The lines of a file in checks_dir(), each split at its semicolons.
std::vector<std::vector<std::string>> known_figures(const std::string& file_name);

std::string read_file(const std::filesystem::path& path);

// Removed, with all that is in it, at the end of its scope.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name = "") const { return folder / name; }
    void write(const std::string& name, std::string_view content) const;

private:
    std::filesystem::path folder;
};

} // namespace tessary::test
