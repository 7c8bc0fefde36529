/*
 * Asks Windows for its processor records and binds threads to the resulting sets. The functions
 * that know processor groups are looked up at startup, and detect_topology() uses the extended
 * records only if both exist. The presence of a group in a set then tells bind_current_thread()
 * which call to make.
 */
#include "platform/topology.h"

#include <cstddef>
#include <new>

#include "platform/console.h"
#include "platform/windows/api.h"

namespace tessary {
namespace {

using ExtendedInfo = SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX;
using FallbackInfo = SYSTEM_LOGICAL_PROCESSOR_INFORMATION;

#ifdef _WIN64
// The parsers read raw bytes at fixed offsets, so these checks tie the offsets to the real
// structures. The width of KAFFINITY affects the layout, hence 64-bit builds only.
static_assert(int(RelationProcessorCore) == PROCESSOR_CORE && int(RelationNumaNode) == NUMA_NODE);
static_assert(offsetof(ExtendedInfo, Relationship) == ExtendedRecord::Relationship);
static_assert(offsetof(ExtendedInfo, Size) == ExtendedRecord::Size);
static_assert(offsetof(ExtendedInfo, NumaNode.NodeNumber) == ExtendedRecord::NodeNumber);
static_assert(offsetof(ExtendedInfo, NumaNode.GroupMask.Mask) == ExtendedRecord::Mask);
static_assert(offsetof(ExtendedInfo, NumaNode.GroupMask.Group) == ExtendedRecord::Group);
// A core's record holds its first group mask where a node's record holds its own, so one Mask and
// one Group offset serve both.
static_assert(offsetof(ExtendedInfo, Processor.GroupMask) == ExtendedRecord::Mask);
static_assert(offsetof(FallbackInfo, ProcessorMask) == FallbackRecord::Mask);
static_assert(offsetof(FallbackInfo, Relationship) == FallbackRecord::Relationship);
static_assert(offsetof(FallbackInfo, NumaNode.NodeNumber) == FallbackRecord::NodeNumber);
static_assert(sizeof(FallbackInfo) == FallbackRecord::Length);
#endif

const auto imp_GetLogicalProcessorInformationEx =
    look_up_in_kernel32<decltype(GetLogicalProcessorInformationEx)>(
        "GetLogicalProcessorInformationEx");
const auto imp_SetThreadGroupAffinity =
    look_up_in_kernel32<decltype(SetThreadGroupAffinity)>("SetThreadGroupAffinity");

// Repeats a query until the buffer is as large as it asks for.
template <typename Info>
std::vector<std::uint8_t> query_records(std::string_view name, auto query) {
    std::vector<std::uint8_t> buffer;
    DWORD length = 0;
    // The first call passes an empty buffer and fails, but stores the needed length. The loop
    // allows for that need growing between two calls.
    while (!query(reinterpret_cast<Info*>(buffer.data()), &length)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) fatal(concat(name, " failed.\n"));
        try {
            buffer.resize(length);
        } catch (const std::bad_alloc&) {
            fatal(concat(name, " malloc failed.\n"));
        }
    }
    // The final answer may be shorter than the buffer, and leftover bytes would be parsed as
    // records.
    buffer.resize(length);
    return buffer;
}

} // namespace

Topology detect_topology() {
    // Both or neither: sets with a group are of no use without the function that binds to one.
    if (!imp_GetLogicalProcessorInformationEx || !imp_SetThreadGroupAffinity)
        return parse_fallback_records(query_records<FallbackInfo>("GetLogicalProcessorInformation",
                                                                  GetLogicalProcessorInformation));

    const auto query = [](ExtendedInfo* buffer, DWORD* length) {
        // RelationAll also brings records such as caches, which the parser passes over.
        return imp_GetLogicalProcessorInformationEx(RelationAll, buffer, length);
    };
    return parse_extended_records(
        query_records<ExtendedInfo>("GetLogicalProcessorInformationEx", query));
}

std::optional<int> bind_current_thread(const ProcessorSet& affinity) {
    GROUP_AFFINITY wanted = {};
    wanted.Group = WORD(affinity.group.value_or(0));
    // Processors 0 and 2 give the mask 0b101. The 1 is widened first, since shifting an int by 32
    // or more is undefined.
    for (const int processor : affinity.processors) wanted.Mask |= KAFFINITY(1) << processor;

    const HANDLE thread = GetCurrentThread();
    // A set with a group needs imp_SetThreadGroupAffinity to exist, which holds for sets from
    // detect_topology().
    const bool bound = affinity.group ? imp_SetThreadGroupAffinity(thread, &wanted, nullptr) != 0
                                      : SetThreadAffinityMask(thread, wanted.Mask) != 0;
    if (!bound) return int(GetLastError());
    return std::nullopt;
}

} // namespace tessary
