// util::NameIndex: the first position of each name among a reader's rows, names compared
// ignoring the case of ASCII letters, for readers that look every row's links up by name.
// Which to take: a NameIndex where the names stay the caller's and are compared in full (no
// two names of one key); num::NamedSet to keep records under a name's key.
//
// A flat table of positions under a keyed hash of the names (util::KeyedHash): a lookup takes
// a probe or two, and a name is compared in full only where 32 bits of that hash agree. The
// key is the process's, so a file cannot choose names that pile up in one run of slots (names
// of one util::HashString are as spread as any). The names stay the caller's:
// `name_at(position)` gives the name at a position, which must not change while the index is
// in use.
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
    explicit NameIndex(const HashKey& key = ProcessHashKey()) : key_(key) {}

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
        const uint32_t tag = Tag(name);
        size_t at = Home(tag);
        for (; slots_[at] != 0; at = Next(at))
            if (SlotTag(slots_[at]) == tag &&
                win32::EqualsNoCase(name_at(SlotPosition(slots_[at])), name))
                return false;
        slots_[at] = uint64_t(tag) << 32 | uint64_t(position + 1);
        ++count_;
        return true;
    }

    // The position of `name`; -1 when no position has it.
    template <class NameAt>
    long long Find(std::string_view name, NameAt&& name_at) const {
        if (count_ == 0) return -1;
        const uint32_t tag = Tag(name);
        for (size_t at = Home(tag); slots_[at] != 0; at = Next(at))
            if (SlotTag(slots_[at]) == tag &&
                win32::EqualsNoCase(name_at(SlotPosition(slots_[at])), name))
                return (long long)SlotPosition(slots_[at]);
        return -1;
    }

    size_t Count() const { return count_; }
    // The slots looked at by every Add and Find so far, the first of each included: the work
    // of the index, about one and a half a call whatever the names.
    size_t Probes() const { return probes_; }

private:
    // The keyed hash's high half: the slot a name starts at and a check before names are
    // compared.
    uint32_t Tag(std::string_view name) const {
        return uint32_t(KeyedHash(name, true, key_) >> 32);
    }
    static size_t SlotPosition(uint64_t slot) { return size_t(slot & 0xFFFFFFFFu) - 1; }
    static uint32_t SlotTag(uint64_t slot) { return uint32_t(slot >> 32); }
    size_t Home(uint32_t tag) const {
        ++probes_;
        return size_t(tag) & (slots_.size() - 1);
    }
    size_t Next(size_t at) const {
        ++probes_;
        return (at + 1) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<uint64_t> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, 0);
        for (const uint64_t slot : old) {
            if (slot == 0) continue;
            size_t at = size_t(SlotTag(slot)) & (slots_.size() - 1);
            while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    HashKey key_;
    std::vector<uint64_t> slots_;  // tag << 32 | (position + 1); 0 for an empty slot
    size_t count_ = 0;
    mutable size_t probes_ = 0;
};

}  // namespace util
