// num::NamedList: named pointers in insertion order, keyed by name hash like num::NamedSet.
// Which to take: a NamedList where the order entries were added in counts (a widget's
// children); num::NamedSet where it does not; script::NamedRows beside it while a file fills it.
//
// It never holds two entries with one hash and never deletes its values. A hash index keeps
// adding and finding constant time.
#pragma once

#include "core/hash.h"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace num {

template <class T>
class NamedList {
public:
    using Entry = std::pair<uint32_t, T*>;
    using const_iterator = typename std::list<Entry>::const_iterator;

    explicit NamedList(bool case_insensitive = false) : case_insensitive_(case_insensitive) {}
    NamedList(const NamedList&) = delete;  // the index points into this list
    NamedList& operator=(const NamedList&) = delete;
    virtual ~NamedList() = default;

    bool IsCaseInsensitive() const { return case_insensitive_; }
    uint32_t Hash(const std::string& name) const {
        return util::HashString(name, case_insensitive_);
    }

    // Appends; refused when the name is present.
    bool Append(const std::string& name, T* value) {
        uint32_t key = Hash(name);
        if (index_.count(key)) return false;
        index_.emplace(key, items_.emplace(items_.end(), key, value));
        return true;
    }

    // Adds at the front; refused when the name is present.
    bool AddFront(const std::string& name, T* value) {
        uint32_t key = Hash(name);
        if (index_.count(key)) return false;
        index_.emplace(key, items_.emplace(items_.begin(), key, value));
        return true;
    }

    // Inserts before the entry named `before`, or appends when that name is absent.
    bool InsertBefore(const std::string& name, T* value, const std::string& before) {
        uint32_t key = Hash(name);
        if (index_.count(key)) return false;
        index_.emplace(key, items_.emplace(FindEntry(Hash(before)), key, value));
        return true;
    }

    T* Find(const std::string& name) const {
        auto it = FindEntry(Hash(name));
        return it != items_.end() ? it->second : nullptr;
    }

    bool Remove(const std::string& name) {
        auto it = FindEntry(Hash(name));
        if (it == items_.end()) return false;
        index_.erase(it->first);
        items_.erase(it);
        return true;
    }

    void Clear() {
        items_.clear();
        index_.clear();
    }
    int Count() const { return int(items_.size()); }

    template <class F>
    void ForEach(F&& fn) const {
        for (const Entry& e : items_) fn(e.second);
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    using Iterator = typename std::list<Entry>::iterator;

    const_iterator FindEntry(uint32_t key) const {
        auto it = index_.find(key);
        return it != index_.end() ? const_iterator(it->second) : items_.end();
    }

    bool case_insensitive_;
    std::list<Entry> items_;
    std::unordered_map<uint32_t, Iterator, util::KeyedHasher> index_;
};

}  // namespace num
