/*
 * Keeps the table of UCI options and turns "setoption" lines into changes of it. A line is split
 * into name and value, the entry is found, the value is checked and stored, and the entry's
 * callback, if it has one, runs. Some callbacks only note a wish in delayed_settings, to be
 * applied when no search runs; others end the search and act at once. Options without a callback
 * just keep their value until somebody reads it. An option has to be hidden before the defaults
 * are set if its callback is not to run.
 */
#include "uci/options.h"

#include "platform/console.h"
#include "search/control.h"
#include "tablebases/registry.h"
#include "threads/settings.h"

namespace tessary {
namespace {

// What the protocol sends for an empty string.
constexpr std::string_view EmptyValue = "<empty>";

// OPTION_HIDDEN has to stay last: it has no text in opt_type_str, and option_list() skips hidden
// entries before it uses the type as an index.
enum OptionType { OPTION_CHECK, OPTION_SPIN, OPTION_BUTTON, OPTION_STRING, OPTION_HIDDEN };

constexpr std::array<std::string_view, 4> opt_type_str = {"check", "spin", "button", "string"};

// A fixed description together with the current value. Numbers and truth values are held in value,
// texts in string_value.
struct OptionEntry {
    using Callback = void (*)(const OptionEntry&);

    std::string_view name;
    OptionType type;
    // Null when a change needs no immediate action; both callers test for that first.
    Callback on_change = nullptr;
    int default_value = 0, min_value = 0, max_value = 0;
    std::string_view default_string = {};

    int value = 0;
    std::string string_value = {};
};

using Callback = OptionEntry::Callback;

// The flag is kept as 0 or 1 in default_value; the bounds stay 0, since store() checks them for
// spin options alone.
OptionEntry check(std::string_view name, bool initial, Callback on_change = nullptr) {
    return {name, OPTION_CHECK, on_change, initial};
}

OptionEntry spin(std::string_view name, int initial, int min, int max,
                 Callback on_change = nullptr) {
    return {name, OPTION_SPIN, on_change, initial, min, max};
}

OptionEntry button(std::string_view name, Callback on_change) {
    return {name, OPTION_BUTTON, on_change};
}

// Named fields, because the three numbers that lie between on_change and default_string are left
// at zero.
OptionEntry string(std::string_view name, std::string_view initial, Callback on_change = nullptr) {
    return {.name = name, .type = OPTION_STRING, .on_change = on_change, .default_string = initial};
}

// The threads and the hash table may be in use by a search, so these callbacks only record the
// wish. The command loop calls process_delayed_settings() for "go" and "isready" when no search
// runs.
void on_threads(const OptionEntry& option) { delayed_settings.num_threads = option.value; }
void on_hash_size(const OptionEntry& option) { delayed_settings.tt_size_mb = option.value; }
void on_largepages(const OptionEntry& option) { delayed_settings.large_pages = option.value; }

// Also run by set_default_options(), as a button has a callback like the others. While the size in
// force is 0 the clearing is skipped.
void on_clear_hash(const OptionEntry&) {
    finish_search();
    if (settings.tt_size_mb != 0) search_clear();
}

// Ends the search first, so that none is probing while TB_init() changes the tables.
void on_tb_path(const OptionEntry& option) {
    finish_search();
    TB_init(option.string_value);
}

// The words must match exactly, in lower case. "on" and "all" have the same effect here; any other
// word is reported and leaves the pending setting alone.
void on_numa(const OptionEntry& option) {
    const std::string& wish = option.string_value;
    if (wish != "off" && wish != "on" && wish != "all")
        return print("info string Invalid argument.\n");

    delayed_settings.numa_enabled = wish != "off";
    print(delayed_settings.numa_enabled ? "info string NUMA enabled.\n"
                                        : "info string NUMA disabled.\n");
}

// By OptionId.
std::array<OptionEntry, OPTION_COUNT> options_map = {
    string("Debug Log File", EmptyValue),
    spin("Contempt", 0, -100, 100),
    spin("Threads", 1, 1, MaxThreads, on_threads),
    spin("Hash", 16, 1, MaxHashMb, on_hash_size),
    button("Clear Hash", on_clear_hash),
    check("Ponder", false),
    spin("MultiPV", 1, 1, 500),
    spin("Skill Level", 20, 0, 20),
    spin("Move Overhead", 30, 0, 5000),
    spin("Minimum Thinking Time", 20, 0, 5000),
    spin("Slow Mover", 89, 10, 1000),
    spin("nodestime", 0, 0, 10000),
    check("UCI_Chess960", false),
    string("SyzygyPath", EmptyValue, on_tb_path),
    spin("SyzygyProbeDepth", 1, 1, 100),
    check("Syzygy50MoveRule", true),
    spin("SyzygyProbeLimit", MaxTablePieces, 0, MaxTablePieces),
    check("LargePages", true, on_largepages),
    string("NUMA", "all", on_numa),
};

// A button has no default, so it adds nothing and its line ends after the type. "Contempt" adds "
// default 0 min -100 max 100".
std::string default_fields(const OptionEntry& option) {
    switch (option.type) {
    case OPTION_CHECK: return option.default_value ? " default true" : " default false";
    case OPTION_STRING: return concat(" default ", option.default_string);
    case OPTION_SPIN:
        return concat(" default ", option.default_value, " min ", option.min_value, " max ",
                      option.max_value);
    default: return {};
    }
}

// False when the text is no value of this option.
bool store(OptionEntry& option, std::string_view text) {
    if (option.type == OPTION_SPIN) {
        // Both bounds are themselves allowed: MultiPV takes 500 and refuses 501, keeping its old
        // value.
        const int number = parse_number<int>(text);
        if (number < option.min_value || number > option.max_value) return false;
        option.value = number;
    } else if (option.type == OPTION_CHECK) {
        // Unlike the option's name, the value is case-sensitive: "True" is refused.
        if (text != "true" && text != "false") return false;
        option.value = text == "true";
    } else if (option.type == OPTION_STRING) {
        option.string_value = text;
    }
    // A button arrives here with nothing stored; the true is what lets setoption() run its
    // callback.
    return true;
}

// What follows the first occurrence of the keyword; empty when there is none.
std::string_view text_after(std::string_view text, std::string_view keyword) {
    const std::size_t start = text.find(keyword);
    return start == text.npos ? std::string_view()
                              : trim_front(text.substr(start + keyword.size()));
}

} // namespace

void hide_option(OptionId id) { options_map[id].type = OPTION_HIDDEN; }

void set_default_options() {
    for (OptionEntry& option : options_map) {
        if (option.type == OPTION_HIDDEN) continue;
        option.value = option.default_value;
        option.string_value = option.default_string;
        // The callbacks carry the defaults out of the table. Without them the 16 of "Hash" would
        // not reach delayed_settings.
        if (option.on_change) option.on_change(option);
    }
}

std::string option_list() {
    std::string lines;
    for (const OptionEntry& option : options_map)
        if (option.type != OPTION_HIDDEN)
            lines += concat("option name ", option.name, " type ", opt_type_str[option.type],
                            default_fields(option), '\n');
    return lines;
}

// For "name Hash value 64" the rest is "Hash value 64", the name ends at index 5 and loses its
// blank, and the value is "64". Without "value", as for a button, the whole rest is the name.
// Without "name" the name is empty, matches no entry and is reported.
void setoption(std::string_view arguments) {
    const std::string_view rest = text_after(arguments, "name");
    const std::size_t name_end = rest.find("value");
    const std::string_view name =
        name_end == rest.npos ? rest : trim_back(rest.substr(0, name_end));
    const std::string_view value = text_after(rest, "value");

    const auto option = std::ranges::find_if(options_map, [name](const OptionEntry& entry) {
        return entry.type != OPTION_HIDDEN && equal_ignoring_case(entry.name, name);
    });
    if (option == options_map.end()) return print_error("No such option: ", name, '\n');
    // A missing value is passed on as the protocol's word for an empty string, which a check
    // option refuses. The callback runs after each accepted value, even one equal to the old.
    if (store(*option, value.empty() ? EmptyValue : value) && option->on_change)
        option->on_change(*option);
}

int option_value(OptionId id) { return options_map[id].value; }

SearchOptions search_options() {
    return {.contempt = option_value(OPT_CONTEMPT),
            .ponder = option_value(OPT_PONDER) != 0,
            .multi_pv = option_value(OPT_MULTI_PV),
            .move_overhead = option_value(OPT_MOVE_OVERHEAD),
            .minimum_thinking_time = option_value(OPT_MINIMUM_THINKING_TIME),
            .slow_mover = option_value(OPT_SLOW_MOVER),
            .nodestime = option_value(OPT_NODESTIME),
            .tablebases = {.probe_limit = option_value(OPT_SYZYGY_PROBE_LIMIT),
                           .probe_depth = option_value(OPT_SYZYGY_PROBE_DEPTH),
                           .use_rule50 = option_value(OPT_SYZYGY_50_MOVE_RULE) != 0}};
}

} // namespace tessary
