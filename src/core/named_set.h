// num::NamedSet: named pointers kept under the hash of their name in a linear-hashing table.
// Which to take: a NamedSet (OwningNamedSet when it owns them) for records found by name in no
// set order; num::NamedList when the order they were added in counts; util::NameIndex for the
// positions of a reader's rows by name; script::NamedRows beside it while a data file fills it.
//
// The name itself is not kept: two names with one hash are one key (a reader that holds the
// names tells such a pair, script::NamedRows). Enumeration runs by bucket,
// then by key, not in insertion order. Clearing or destroying a set never deletes its values,
// whatever the owning flag says; whoever created them deletes them. num::OwningNamedSet is the
// one set that owns its values.
#pragma once

#include "core/hash.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace num {

template <class T>
class NamedSet {
public:
    using Callback = void (*)(T* value, void* user);
    // A bucket holds its keys in a sorted array up to this many, in an ordered tree past it:
    // the bucket of a key goes by its low bits, which a file can make alike for any number of
    // names, and an insertion into a long array would move the keys after it.
    static constexpr size_t kFlatBucket = 64;

    explicit NamedSet(bool owns_values = false, bool case_insensitive = false)
        : owns_(owns_values), case_insensitive_(case_insensitive) {
        buckets_.emplace_back();
    }
    virtual ~NamedSet() { Clear(); }

    NamedSet(const NamedSet&) = delete;
    NamedSet& operator=(const NamedSet&) = delete;

    bool OwnsValues() const { return owns_; }
    bool IsCaseInsensitive() const { return case_insensitive_; }
    uint32_t Hash(const std::string& name) const {
        return util::HashString(name, case_insensitive_);
    }

    // False, with nothing changed, when the key is present with a non-null value. An entry
    // present with a null value stays null (the result is still true).
    bool Add(const std::string& name, T* value) { return AddKey(Hash(name), value); }
    void Insert(const std::string& name, T* value) { AddKey(Hash(name), value); }
    T* Find(const std::string& name) const { return FindKey(Hash(name)); }
    bool Has(const std::string& name) const { return FindKey(Hash(name)) != nullptr; }
    bool Remove(const std::string& name) { return RemoveKey(Hash(name)); }

    bool AddKey(uint32_t key, T* value) {
        if (unsigned(count_ / 4) >= bucket_count_) Grow();
        Bucket& bucket = buckets_[BucketOf(key)];
        if (bucket.tree) {
            const auto [at, added] = bucket.tree->emplace(key, value);
            if (!added) return at->second == nullptr;
        } else {
            std::vector<Entry>& flat = bucket.flat;
            auto it = LowerBound(flat, key);
            if (it != flat.end() && it->first == key) return it->second == nullptr;
            shifted_ += size_t(flat.end() - it);
            flat.insert(it, Entry(key, value));
            if (flat.size() > kFlatBucket) bucket.MakeTree();
        }
        ++count_;
        order_valid_ = false;
        return true;
    }

    T* FindKey(uint32_t key) const {
        T* const* slot = Slot(key);
        return slot ? *slot : nullptr;
    }

    bool HasKey(uint32_t key) const { return Slot(key) != nullptr; }

    bool RemoveKey(uint32_t key) {
        Bucket& bucket = buckets_[BucketOf(key)];
        if (bucket.tree) {
            if (bucket.tree->erase(key) == 0) return false;
        } else {
            std::vector<Entry>& flat = bucket.flat;
            auto it = LowerBound(flat, key);
            if (it == flat.end() || it->first != key) return false;
            shifted_ += size_t(flat.end() - it) - 1;
            flat.erase(it);
        }
        --count_;
        order_valid_ = false;
        return true;
    }

    int Count() const { return int(count_); }
    unsigned BucketCount() const { return bucket_count_; }
    // Entries moved inside the buckets' arrays by insertions and removals so far: at most
    // kFlatBucket an operation, whatever the keys.
    size_t Shifted() const { return shifted_; }

    // The value at a position of the enumeration order; null out of range.
    T* GetAt(int index) const {
        const Entry* e = EntryAt(index);
        return e ? e->second : nullptr;
    }
    uint32_t GetKeyAt(int index) const {
        const Entry* e = EntryAt(index);
        return e ? e->first : 0;
    }

    void ForEach(Callback fn, void* user) const {
        ForEachEntry([fn, user](uint32_t, T* value) { fn(value, user); });
    }

    // Calls fn(key, value) for every entry in enumeration order.
    template <class F>
    void ForEachEntry(F&& fn) const {
        for (unsigned b = 0; b < bucket_count_; ++b) {
            const Bucket& bucket = buckets_[b];
            if (bucket.tree)
                for (const auto& e : *bucket.tree) fn(e.first, e.second);
            else
                for (const Entry& e : bucket.flat) fn(e.first, e.second);
        }
    }

    // Removes every entry (deleting none) and returns to one bucket.
    void Clear() {
        buckets_.clear();
        buckets_.emplace_back();
        bucket_count_ = 1;
        count_ = 0;
        order_.clear();
        order_valid_ = false;
    }

private:
    using Entry = std::pair<uint32_t, T*>;

    struct Bucket {
        std::vector<Entry> flat;                       // sorted by key
        std::unique_ptr<std::map<uint32_t, T*>> tree;  // in place of `flat` past kFlatBucket

        void MakeTree() {
            tree = std::make_unique<std::map<uint32_t, T*>>();
            for (const Entry& e : flat) tree->emplace_hint(tree->end(), e.first, e.second);
            flat.clear();
            flat.shrink_to_fit();
        }
    };

    static typename std::vector<Entry>::const_iterator LowerBound(const std::vector<Entry>& b,
                                                                  uint32_t key) {
        return std::lower_bound(b.begin(), b.end(), key,
                                [](const Entry& e, uint32_t k) { return e.first < k; });
    }
    static typename std::vector<Entry>::iterator LowerBound(std::vector<Entry>& b, uint32_t key) {
        return std::lower_bound(b.begin(), b.end(), key,
                                [](const Entry& e, uint32_t k) { return e.first < k; });
    }

    // The value of a key where the set holds it; null when absent.
    T* const* Slot(uint32_t key) const {
        const Bucket& bucket = buckets_[BucketOf(key)];
        if (bucket.tree) {
            const auto it = bucket.tree->find(key);
            return it == bucket.tree->end() ? nullptr : &it->second;
        }
        const auto it = LowerBound(bucket.flat, key);
        return it != bucket.flat.end() && it->first == key ? &it->second : nullptr;
    }

    static uint32_t MaskFor(unsigned n) {
        uint32_t size = 2;
        while (size < n) size <<= 1;
        return size - 1;
    }

    static unsigned BucketFor(uint32_t key, unsigned n) {
        uint32_t mask = MaskFor(n);
        uint32_t b = (key ^ 0xDEADBEEFu) & mask;
        if (b >= n) b -= (mask + 1) / 2;
        return b;
    }

    unsigned BucketOf(uint32_t key) const { return BucketFor(key, bucket_count_); }

    // Adds bucket n, splitting the one bucket whose keys may now map to it. A bucket is split
    // once each time the table doubles, so a tree of many keys is walked a few times in all.
    void Grow() {
        unsigned n = bucket_count_ + 1;
        unsigned fresh = bucket_count_;
        unsigned source = fresh - (MaskFor(n) + 1) / 2;
        buckets_.emplace_back();
        bucket_count_ = n;
        Bucket& from = buckets_[source];
        Bucket& to = buckets_[fresh];
        if (from.tree) {
            for (auto it = from.tree->begin(); it != from.tree->end();) {
                if (BucketFor(it->first, n) != fresh) {
                    ++it;
                    continue;
                }
                to.flat.emplace_back(it->first, it->second);
                it = from.tree->erase(it);
            }
            if (to.flat.size() > kFlatBucket) to.MakeTree();
        } else {
            std::vector<Entry> keep;
            for (const Entry& e : from.flat)
                (BucketFor(e.first, n) == fresh ? to.flat : keep).push_back(e);
            from.flat.swap(keep);
        }
        order_valid_ = false;
    }

    // Positional access goes through a flat copy of the enumeration order, rebuilt after a
    // change, so walking a set by index costs one pass.
    const Entry* EntryAt(int index) const {
        if (index < 0 || unsigned(index) >= count_) return nullptr;
        if (!order_valid_) {
            order_.clear();
            order_.reserve(count_);
            ForEachEntry([this](uint32_t key, T* value) { order_.emplace_back(key, value); });
            order_valid_ = true;
        }
        return &order_[size_t(index)];
    }

    bool owns_;
    bool case_insensitive_;
    std::vector<Bucket> buckets_;
    unsigned bucket_count_ = 1;
    unsigned count_ = 0;
    mutable std::vector<Entry> order_;
    mutable bool order_valid_ = false;
    size_t shifted_ = 0;
};

// A NamedSet that owns its values: they are deleted when erased, when DeleteAll empties the set
// and when the set is destroyed. The inherited Remove and Clear still only forget entries (a
// value taken out that way belongs to the caller again). The deleter is taken where a value is
// added, so a holder may declare the set over a type that is incomplete elsewhere.
template <class T>
class OwningNamedSet : public NamedSet<T> {
public:
    explicit OwningNamedSet(bool case_insensitive = false) : NamedSet<T>(true, case_insensitive) {}
    ~OwningNamedSet() override { DeleteAll(); }

    // Takes `value`. False, with nothing changed and `value` deleted, when the name is taken.
    bool Add(const std::string& name, std::unique_ptr<T> value) {
        return AddKey(this->Hash(name), std::move(value));
    }
    bool AddKey(uint32_t key, std::unique_ptr<T> value) {
        if (this->HasKey(key)) return false;
        destroy_ = &Destroy;
        return NamedSet<T>::AddKey(key, value.release());
    }
    // Values enter only through Add and AddKey.
    void Insert(const std::string& name, T* value) = delete;

    // Removes the entry and deletes its value; false when the name is absent.
    bool Erase(const std::string& name) { return EraseKey(this->Hash(name)); }
    bool EraseKey(uint32_t key) {
        if (!this->HasKey(key)) return false;
        T* value = this->FindKey(key);
        NamedSet<T>::RemoveKey(key);
        if (value) destroy_(value);
        return true;
    }

    // Deletes every value and empties the set (each value is deleted after the set is empty).
    void DeleteAll() {
        std::vector<T*> values;
        values.reserve(size_t(this->Count()));
        this->ForEachEntry([&values](uint32_t, T* value) {
            if (value) values.push_back(value);
        });
        this->Clear();
        for (T* value : values) destroy_(value);
    }

private:
    static void Destroy(T* value) { delete value; }

    void (*destroy_)(T*) = nullptr;
};

}  // namespace num
