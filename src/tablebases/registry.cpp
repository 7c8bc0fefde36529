/*
 * Finds the tablebase files on the given path and hands out their parsed contents by material key.
 * TB_init() registers each table whose win/draw/loss file is readable, but maps nothing; the first
 * probe of a table does that. Win/draw/loss files then stay mapped and are shared between threads
 * through the ready flag. Distance files go through a small cache without a lock, so one thread at
 * a time may ask for them. TB_init() destroys the previous registry and every table in it, so no
 * probe may run meanwhile.
 */
#include "tablebases/registry.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "platform/console.h"

namespace tessary {
namespace {

// Enough for all 510 tables: the material keys put at most five into one bucket.
constexpr std::size_t HashBuckets = 1024, HSHMAX = 5;

// So many distance files stay mapped.
constexpr std::size_t DtzCacheSize = 64;

struct WdlEntry {
    explicit WdlEntry(std::string_view name) : signature(name) {}

    const TableSignature signature;
    std::unique_ptr<TableFile> file;
    std::atomic<bool> ready = false; // Publishes the file to the other threads.
};

struct TableHashSlot {
    Relaxed<Key> key; // Wiped when the file fails to load.
    // Null marks a free slot. The key cannot, since a slot wiped after a failed load stays
    // occupied.
    WdlEntry* entry;
};

struct DtzCacheSlot {
    const TableSignature* signature;
    std::unique_ptr<TableFile> file; // Null remembers that it is missing or damaged.
};

class Registry {
public:
    explicit Registry(std::string_view path) {
        for (const std::string_view directory : split(path, ";")) paths.emplace_back(directory);
        for (const std::string& name : table_names()) init_tb(name);
    }

    std::size_t size() const { return entries.size(); }
    int max_cardinality() const { return largest; }

    const TableFile* wdl_table(Key key) {
        TableHashSlot* const slot = find_slot(key);
        if (!slot) return nullptr;
        WdlEntry& entry = *slot->entry;
        // The acquire pairs with the release in load(): a thread that sees the flag set also sees
        // the finished file, without taking the lock.
        if (!entry.ready.load(std::memory_order_acquire) && !load(*slot)) return nullptr;
        return entry.file.get();
    }

    // The pointer returned lasts until the table drops out of the cache, so use it before asking
    // for many others.
    const TableFile* dtz_table(Key key) {
        const auto cached = std::ranges::find_if(DTZ_table, [key](const DtzCacheSlot& slot) {
            return slot.signature->key == key || slot.signature->key2 == key;
        });
        if (cached != DTZ_table.end()) {
            std::rotate(DTZ_table.begin(), cached, cached + 1);
        } else {
            // A distance file is found only through its registered win/draw/loss table, and no
            // longer through a key that a failed load has wiped.
            const TableHashSlot* const slot = find_slot(key);
            if (!slot) return nullptr;
            if (DTZ_table.size() == DtzCacheSize) DTZ_table.pop_back();
            const TableSignature& signature = slot->entry->signature;
            // A failed load is cached as null too, which spares the disk a new search at each
            // probe.
            DTZ_table.push_front({&signature, load_file(signature, DTZ_TABLE)});
        }
        return DTZ_table.front().file.get();
    }

private:
    // The top 10 bits of the 64-bit key give 0 to 1023, so the shift has to change together with
    // HashBuckets.
    auto& bucket_of(Key key) { return TB_hash[std::size_t(key >> 54)]; }

    TableHashSlot* find_slot(Key key) {
        for (TableHashSlot& slot : bucket_of(key))
            if (slot.key == key) return &slot;
        return nullptr;
    }

    void add_to_hash(WdlEntry& entry, Key key) {
        auto& bucket = bucket_of(key);
        const auto slot = std::ranges::find(bucket, nullptr, &TableHashSlot::entry);
        if (slot == bucket.end()) fatal("HSHMAX too low!\n");
        slot->key = key;
        slot->entry = &entry;
    }

    void init_tb(const std::string& name) {
        if (!open_tb(name, WDL_TABLE)) return;
        WdlEntry& entry = entries.emplace_back(name);
        largest = std::max(largest, entry.signature.num);
        add_to_hash(entry, entry.signature.key);
        // A table with different sides is reachable by either colour's key, and both slots share
        // one entry.
        if (!entry.signature.symmetric) add_to_hash(entry, entry.signature.key2);
    }

    // The file's path in the first directory that holds it.
    std::optional<std::string> open_tb(const std::string& name, TableKind kind) const {
        for (const std::string& directory : paths) {
            std::string path = concat(directory, '/', name, suffix_of(kind));
            if (is_readable_file(path)) return path;
        }
        return std::nullopt;
    }

    std::optional<MappedFile> map_file(const std::string& name, TableKind kind) const {
        const auto path = open_tb(name, kind);
        if (!path) return std::nullopt;

        auto mapped = MappedFile::map(*path);
        const auto* const failure = std::get_if<MapFailure>(&mapped);
        if (!failure) return std::get<MappedFile>(std::move(mapped));
        // A file that cannot be opened counts as missing, while a failure to map an opened one
        // ends the program.
        if (failure->step == MapFailure::OPEN) return std::nullopt;
        if (failure->step == MapFailure::CREATE_MAPPING) fatal("CreateFileMapping() failed.\n");
        fatal(concat("MapViewOfFile() failed, name = ", name, suffix_of(kind),
                     ", error = ", failure->error_code, ".\n"));
    }

    std::unique_ptr<TableFile> load_file(const TableSignature& signature, TableKind kind) const {
        auto mapped = map_file(signature.name, kind);
        if (!mapped) {
            // Distance files are optional; this one was there when it was registered.
            if (kind == WDL_TABLE) print_error("Could not find ", signature.name, suffix_of(kind));
            return nullptr;
        }
        auto file = TableFile::parse(signature, kind, std::move(*mapped));
        if (!file) print_error("Corrupted table.\n");
        return file;
    }

    bool load(TableHashSlot& slot) {
        const std::lock_guard lock(TB_mutex);
        WdlEntry& entry = *slot.entry;
        // Another thread may have loaded the file while this one waited for the lock.
        if (entry.ready) return true;

        entry.file = load_file(entry.signature, WDL_TABLE);
        // The file has to be in place before the flag is set, as readers look at it without the
        // lock. On failure the wiped key makes later probes miss at once instead of locking and
        // trying again. The other slot of the same entry keeps its key until a probe through it
        // fails as well.
        if (entry.file)
            entry.ready.store(true, std::memory_order_release);
        else
            slot.key = 0;
        return entry.ready;
    }

    std::vector<std::string> paths;
    std::deque<WdlEntry> entries; // A deque never moves its elements.
    int largest = 0;
    Table<TableHashSlot, HashBuckets, HSHMAX> TB_hash = {};
    std::deque<DtzCacheSlot> DTZ_table; // The most recently used first.
    std::mutex TB_mutex;                // Taken only to load a win/draw/loss file.
};

std::unique_ptr<Registry> registry;

} // namespace

void TB_init(std::string_view path) {
    // The old tables go first, so an empty path simply unloads them, and old and new registries do
    // not exist side by side.
    registry.reset();
    if (path.empty() || path == "<empty>") return;

    registry = std::make_unique<Registry>(path);
    print("info string Found ", registry->size(), " tablebases.\n");
}

// Zero also when the path held no tables, so no position is small enough to probe.
int TB_MaxCardinality() { return registry ? registry->max_cardinality() : 0; }

const TableFile* find_wdl_table(Key material_key) {
    return registry ? registry->wdl_table(material_key) : nullptr;
}

const TableFile* find_dtz_table(Key material_key) {
    return registry ? registry->dtz_table(material_key) : nullptr;
}

} // namespace tessary
