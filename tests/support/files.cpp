/*
 * Finds and reads the tests' data and manages their temporary files. The two data folders are
 * fixed when the tests are built. known_figures() reads a whole file from the second one and
 * splits it into rows and fields.
 */
#include "support/files.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "platform/text.h"

namespace tessary::test {

std::string syzygy_dir() { return TESSARY_SYZYGY_DIR; }
std::string checks_dir() { return TESSARY_CHECKS_DIR; }

std::vector<std::vector<std::string>> known_figures(const std::string& file_name) {
    const std::string text = read_file(checks_dir() + "/" + file_name);
    std::vector<std::vector<std::string>> rows;
    for (const std::string_view line : split(text, "\n")) {
        const auto fields = split(line, ";");
        // The fields are views into text, so they are copied before it goes.
        rows.emplace_back(fields.begin(), fields.end());
    }
    // Without rows, a test that loops over them would pass without checking anything.
    if (rows.empty()) throw std::runtime_error(file_name + " is empty");
    return rows;
}

std::string read_file(const std::filesystem::path& path) {
    // A missing file throws here, in file_size.
    std::string content(std::filesystem::file_size(path), '\0');
    std::ifstream(path, std::ios::binary).read(content.data(), std::ssize(content));
    return content;
}

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "tessary-XXXXXX";
    // mkdtemp writes the name it chose over the six X's, so name is the real folder afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
    folder = name;
}

void TempFolder::write(const std::string& name, std::string_view content) const {
    const std::filesystem::path file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file); // The old one may still be mapped.
    std::ofstream(file, std::ios::binary) << content;
}

} // namespace tessary::test
