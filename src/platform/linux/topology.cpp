#include "platform/topology.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sched.h>

#include "platform/linux/sysfs.h"

namespace tessary {
namespace {

struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};

// The N of every entry "nodeN", in ascending order.
std::vector<int> node_numbers(const std::string& node_folder) {
    std::vector<int> numbers;
    const std::unique_ptr<DIR, CloseFolder> folder(opendir(node_folder.c_str()));
    if (!folder) return numbers;

    while (const dirent* entry = readdir(folder.get())) {
        std::string_view name = entry->d_name;
        if (!name.starts_with("node")) continue;
        name.remove_prefix(4);
        const int number = parse_number<int>(name);
        if (name == std::to_string(number)) numbers.push_back(number);
    }
    std::ranges::sort(numbers);
    return numbers;
}

// The processors that share a core with the given one, itself included.
ProcessorSet core_of(const std::string& folder, int processor) {
    const ProcessorSet siblings = parse_processor_list(
        read_attribute(concat(folder, "/cpu/cpu", processor, "/topology/thread_siblings_list")));
    return siblings.processors.empty() ? ProcessorSet{{processor}} : siblings;
}

// What taskset or a cpuset leaves to the calling thread; nothing if the system does not tell.
ProcessorSet allowed_processors() {
    // The mask must have room for all of the machine's processors, and Linux supports this many.
    constexpr int MaxProcessors = 8192;
    std::array<cpu_set_t, MaxProcessors / CPU_SETSIZE> mask = {};
    if (sched_getaffinity(0, sizeof mask, mask.data()) != 0) return {};

    ProcessorSet allowed;
    for (int processor = 0; processor < MaxProcessors; ++processor)
        if (CPU_ISSET_S(processor, sizeof mask, mask.data()))
            allowed.processors.push_back(processor);
    return allowed;
}

} // namespace

Topology read_sysfs_topology(const std::string& folder, const ProcessorSet& allowed) {
    Topology nodes;
    std::vector<ProcessorSet> cores;
    for (const int number : node_numbers(folder + "/node")) {
        const std::string list = read_attribute(concat(folder, "/node/node", number, "/cpulist"));
        ProcessorSet affinity = parse_processor_list(list);
        std::erase_if(affinity.processors, [&](int processor) {
            return !std::ranges::count(allowed.processors, processor);
        });
        if (affinity.processors.empty()) continue;
        nodes.push_back({number, affinity});

        for (const int processor : affinity.processors) {
            const ProcessorSet core = core_of(folder, processor);
            if (std::ranges::find(cores, core) == cores.end()) cores.push_back(core);
        }
    }
    count_physical_cores(nodes, cores);
    return nodes;
}

Topology detect_topology() {
    return read_sysfs_topology("/sys/devices/system", allowed_processors());
}

std::optional<int> bind_current_thread(const ProcessorSet& affinity) {
    // One cpu_set_t holds CPU_SETSIZE processors; larger machines need several in a row.
    const int highest = affinity.processors.empty() ? 0 : std::ranges::max(affinity.processors);
    std::vector<cpu_set_t> mask(std::size_t(highest / CPU_SETSIZE + 1));
    const std::size_t size = mask.size() * sizeof(cpu_set_t);
    for (const int processor : affinity.processors) CPU_SET_S(processor, size, mask.data());

    if (sched_setaffinity(0, size, mask.data()) != 0) return errno;
    return std::nullopt;
}

} // namespace tessary
