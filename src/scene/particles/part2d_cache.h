// part2d::Part2DCache: loads each .p2d file once into a prototype system and hands out copies
// from a pool of ready systems. A user gives its copy back with Release when the effect is
// over; the copy is cleared, made like the prototype again and kept for the next user of the
// same file. Paths are compared without regard to letter case. A file that fails to load is
// remembered: it is logged once and Get answers null for it from then on.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/named_set.h"
#include "scene/particles/part2d.h"

namespace part2d {

class Part2DCache {
public:
    struct PART_CACHE {
        std::string file;  // as first asked for
        Part2D prototype;
        unsigned minimum_pool = 0;
        std::vector<std::unique_ptr<Part2D>> pool;
        std::unordered_set<const Part2D*> pooled;  // the pool's systems, to find one at once
        bool valid = false;
    };
    // Copies a pool keeps beyond its minimum: a copy given back past them is deleted, so giving
    // back costs what taking cost however many were taken at once.
    static constexpr size_t kSpareCopies = 32;

    // The one cache, made on first use.
    static Part2DCache* GetInstance();

    Part2DCache();
    virtual ~Part2DCache();
    Part2DCache(const Part2DCache&) = delete;
    Part2DCache& operator=(const Part2DCache&) = delete;

    // A copy of the file's system, taken out of the pool (made when the pool is empty); it
    // belongs to the caller until Release. Null for a file that does not load. With warm_only
    // the file is cached and its pool filled, and nothing is taken (null).
    Part2D* Get(const std::string& file, unsigned minimum_pool = 0, bool warm_only = false);
    // Gives a copy back (null is ignored): it joins its file's pool, restored from the
    // prototype, or is deleted past the pool's minimum and spares. A system of no valid entry is
    // deleted; one given back twice is told and kept once.
    void Release(Part2D* system);

    PART_CACHE* CacheFile(const std::string& file, unsigned minimum_pool);
    // Fills the entry's pool up to the larger of n and its minimum.
    void FillPool(PART_CACHE* entry, unsigned n);
    // The entry of a file, or null when it was never asked for (or another file's name of the
    // same key took the entry).
    PART_CACHE* Find(const std::string& file) const;
    // Deletes every pooled copy and every entry (before the renderer goes at shut-down).
    void Clear();

private:
    num::OwningNamedSet<PART_CACHE> entries_{true};
    std::set<std::string> told_;  // files told of sharing another's key
};

}  // namespace part2d
