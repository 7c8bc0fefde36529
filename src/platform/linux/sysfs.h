// What the kernel tells about the machine under /sys.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/topology.h"

namespace tessary {

// The text of a one-line file; empty when there is no such file.
inline std::string read_attribute(const std::string& path) {
    const auto lines = read_lines(path);
    return lines && !lines->empty() ? lines->front() : std::string();
}

// The topology that the "node" and "cpu" folders inside the given folder describe, as far as it
// consists of the allowed processors. A node without any is left out.
Topology read_sysfs_topology(const std::string& folder, const ProcessorSet& allowed);

} // namespace tessary
