/*
 * Hands out particle systems cloned from one loaded prototype per file and takes them back for
 * reuse. Get looks the file up, loads it on a first request, refills an empty pool and passes
 * ownership of one copy out. Release finds the way back through the system's name, which loading
 * set to the path and cloning copied. Each entry's pool and its pooled set change together, so the
 * set tells whether a copy is at home.
 */
#include "scene/particles/part2d_cache.h"

#include <algorithm>

#include "core/log.h"
#include "core/named_rows.h"
#include "platform/win32/win32_text.h"

namespace part2d {

Part2DCache* Part2DCache::GetInstance() {
    static Part2DCache cache;
    return &cache;
}

Part2DCache::Part2DCache() = default;

Part2DCache::~Part2DCache() { Clear(); }

void Part2DCache::Clear() { entries_.DeleteAll(); }

Part2DCache::PART_CACHE* Part2DCache::Find(const std::string& file) const {
    PART_CACHE* entry = entries_.Find(file);
    return entry && win32::EqualsNoCase(entry->file, file) ? entry : nullptr;
}

Part2D* Part2DCache::Get(const std::string& file, unsigned minimum_pool, bool warm_only) {
    PART_CACHE* entry = entries_.Find(file);
    if (entry && !win32::EqualsNoCase(entry->file, file)) {
        // Entries are kept under the name's hash: the other file's effect is not this one's.
        if (told_.insert(file).second)
            VT_LOG(MSG_WARNING, "Particle effect " << script::NamedRows::SharedKeyText(
                                    Log::Quote(file), Log::Quote(entry->file)));
        return nullptr;
    }
    if (!entry) entry = CacheFile(file, minimum_pool);
    if (!entry || !entry->valid) return nullptr;
    if (minimum_pool > 0) entry->minimum_pool = minimum_pool;
    // A drained pool refills to its minimum at once: with a minimum of 4, four clones are made and
    // three stay after this call.
    if (entry->pool.empty()) FillPool(entry, 1);
    if (warm_only) return nullptr;
    Part2D* system = entry->pool.back().release();
    entry->pool.pop_back();
    entry->pooled.erase(system);
    return system;
}

Part2DCache::PART_CACHE* Part2DCache::CacheFile(const std::string& file, unsigned minimum_pool) {
    auto entry = std::make_unique<PART_CACHE>();
    entry->file = file;
    entry->valid = entry->prototype.Load(file);
    if (entry->valid) {
        entry->minimum_pool = minimum_pool;
        FillPool(entry.get(), 0);
    } else {
        VT_LOG(MSG_WARNING, "Attempt to cache invalid part2d file " << file << " ! ");
    }
    // A failed load is stored too, so later requests find the invalid entry instead of running the
    // script again.
    entries_.Add(file, std::move(entry));
    return entries_.Find(file);
}

void Part2DCache::FillPool(PART_CACHE* entry, unsigned n) {
    const size_t target = std::max(n, entry->minimum_pool);
    while (entry->pool.size() < target) {
        entry->pool.emplace_back(entry->prototype.Clone(nullptr));
        entry->pooled.insert(entry->pool.back().get());
    }
}

void Part2DCache::Release(Part2D* system) {
    if (!system) return;
    PART_CACHE* entry = Find(system->name);
    if (!entry || !entry->valid) {
        delete system;
        return;
    }
    // This must come before the size check: deleting a system the pool still owns would leave a
    // dangling pointer there.
    if (entry->pooled.count(system)) {
        VT_LOG(MSG_WARNING, "Particle system " << system->name << " released twice");
        return;
    }
    // With a minimum of 0 the pool stops at 32 copies, with 50 at 50.
    if (entry->pool.size() >= std::max<size_t>(entry->minimum_pool, kSpareCopies)) {
        delete system;
        return;
    }
    system->RestoreFrom(entry->prototype);
    entry->pool.emplace_back(system);
    entry->pooled.insert(system);
}

}  // namespace part2d
