// num::NamedSet: named pointers kept under the hash of their name in a linear-hashing table.
// The name itself is not kept: two names with one hash are one key. Enumeration runs by bucket,
// then by key, not in insertion order. Clearing or destroying a set never deletes its values,
// whatever the owning flag says; whoever created them deletes them. num::OwningNamedSet is the
// one set that owns its values.
#pragma once

#include "core/hash.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace num {

template <class T>
class NamedSet {
public:
    using Callback = void (*)(T* value, void* user);

    explicit NamedSet(bool owns_values = false, bool case_insensitive = false)
        : owns_(owns_values), case_insensitive_(case_insensitive), buckets_(1) {}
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
        std::vector<Entry>& bucket = buckets_[BucketOf(key)];
        auto it = LowerBound(bucket, key);
        if (it != bucket.end() && it->first == key) return it->second == nullptr;
        bucket.insert(it, Entry(key, value));
        ++count_;
        order_valid_ = false;
        return true;
    }

    T* FindKey(uint32_t key) const {
        const std::vector<Entry>& bucket = buckets_[BucketOf(key)];
        auto it = LowerBound(bucket, key);
        return it != bucket.end() && it->first == key ? it->second : nullptr;
    }

    bool HasKey(uint32_t key) const {
        const std::vector<Entry>& bucket = buckets_[BucketOf(key)];
        auto it = LowerBound(bucket, key);
        return it != bucket.end() && it->first == key;
    }

    bool RemoveKey(uint32_t key) {
        std::vector<Entry>& bucket = buckets_[BucketOf(key)];
        auto it = LowerBound(bucket, key);
        if (it == bucket.end() || it->first != key) return false;
        bucket.erase(it);
        --count_;
        order_valid_ = false;
        return true;
    }

    int Count() const { return int(count_); }
    unsigned BucketCount() const { return bucket_count_; }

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
        for (unsigned b = 0; b < bucket_count_; ++b)
            for (const Entry& e : buckets_[b]) fn(e.second, user);
    }

    // Calls fn(key, value) for every entry in enumeration order.
    template <class F>
    void ForEachEntry(F&& fn) const {
        for (unsigned b = 0; b < bucket_count_; ++b)
            for (const Entry& e : buckets_[b]) fn(e.first, e.second);
    }

    // Removes every entry (deleting none) and returns to one bucket.
    void Clear() {
        buckets_.assign(1, std::vector<Entry>());
        bucket_count_ = 1;
        count_ = 0;
        order_.clear();
        order_valid_ = false;
    }

private:
    using Entry = std::pair<uint32_t, T*>;

    static typename std::vector<Entry>::const_iterator LowerBound(const std::vector<Entry>& b,
                                                                  uint32_t key) {
        return std::lower_bound(b.begin(), b.end(), key,
                                [](const Entry& e, uint32_t k) { return e.first < k; });
    }
    static typename std::vector<Entry>::iterator LowerBound(std::vector<Entry>& b, uint32_t key) {
        return std::lower_bound(b.begin(), b.end(), key,
                                [](const Entry& e, uint32_t k) { return e.first < k; });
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

    // Adds bucket n, splitting the one bucket whose keys may now map to it.
    void Grow() {
        unsigned n = bucket_count_ + 1;
        unsigned fresh = bucket_count_;
        unsigned source = fresh - (MaskFor(n) + 1) / 2;
        buckets_.emplace_back();
        bucket_count_ = n;
        std::vector<Entry>& from = buckets_[source];
        std::vector<Entry> keep;
        std::vector<Entry>& to = buckets_[fresh];
        for (const Entry& e : from) (BucketFor(e.first, n) == fresh ? to : keep).push_back(e);
        from.swap(keep);
        order_valid_ = false;
    }

    // Positional access goes through a flat copy of the enumeration order, rebuilt after a
    // change, so walking a set by index costs one pass.
    const Entry* EntryAt(int index) const {
        if (index < 0 || unsigned(index) >= count_) return nullptr;
        if (!order_valid_) {
            order_.clear();
            order_.reserve(count_);
            for (unsigned b = 0; b < bucket_count_; ++b)
                order_.insert(order_.end(), buckets_[b].begin(), buckets_[b].end());
            order_valid_ = true;
        }
        return &order_[size_t(index)];
    }

    bool owns_;
    bool case_insensitive_;
    std::vector<std::vector<Entry>> buckets_;
    unsigned bucket_count_ = 1;
    unsigned count_ = 0;
    mutable std::vector<Entry> order_;
    mutable bool order_valid_ = false;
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
