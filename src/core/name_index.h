// util::NameIndex: the first position of each name among a reader's rows, names compared
// ignoring the case of ASCII letters, for readers that look every row's links up by name. A
// flat table of the names' hashes and positions: a lookup takes a probe or two, and a name is
// compared in full only where its hash agrees. The names stay the caller's: `name_at(position)`
// gives the name at a position, which must not change while the index is in use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/hash.h"
#include "platform/win32/win32_text.h"

namespace util {

class NameIndex {
public:
    // Forgets every name; room for `count` names without growing.
    void Reset(size_t count) {
        size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, 0);
        count_ = 0;
    }

    // Adds `position` under `name`; false, with nothing changed, when the name is taken (the
    // first position keeps it).
    template <class NameAt>
    bool Add(std::string_view name, size_t position, NameAt&& name_at) {
        if (2 * (count_ + 1) > slots_.size()) Grow();
        const uint32_t hash = Hash(name);
        size_t at = Home(hash);
        for (; slots_[at] != 0; at = (at + 1) & (slots_.size() - 1))
            if (SlotHash(slots_[at]) == hash &&
                win32::EqualsNoCase(name_at(SlotPosition(slots_[at])), name))
                return false;
        slots_[at] = uint64_t(hash) << 32 | uint64_t(position + 1);
        ++count_;
        return true;
    }

    // The position of `name`; -1 when no position has it.
    template <class NameAt>
    long long Find(std::string_view name, NameAt&& name_at) const {
        if (count_ == 0) return -1;
        const uint32_t hash = Hash(name);
        for (size_t at = Home(hash); slots_[at] != 0; at = (at + 1) & (slots_.size() - 1))
            if (SlotHash(slots_[at]) == hash &&
                win32::EqualsNoCase(name_at(SlotPosition(slots_[at])), name))
                return (long long)SlotPosition(slots_[at]);
        return -1;
    }

    size_t Count() const { return count_; }

private:
    static uint32_t Hash(std::string_view name) { return HashString(name, true); }
    static uint32_t SlotHash(uint64_t slot) { return uint32_t(slot >> 32); }
    static size_t SlotPosition(uint64_t slot) { return size_t(slot & 0xFFFFFFFFu) - 1; }
    // The slot a hash starts probing at: the hash's bits mixed, so that names alike in their
    // last characters spread over the table.
    size_t Home(uint32_t hash) const {
        return size_t((uint64_t(hash) * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<uint64_t> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
        for (const uint64_t slot : old) {
            if (slot == 0) continue;
            size_t at = Home(SlotHash(slot));
            while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    std::vector<uint64_t> slots_;  // hash << 32 | (position + 1); 0 for an empty slot
    size_t count_ = 0;
};

}  // namespace util
