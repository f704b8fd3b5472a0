#include "platform/luaplus/data_made.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace luaplus {
namespace {

// The counts by binding; each shared with its tokens, which may outlive anything static (a
// mover of a widget freed at the program's end).
std::shared_ptr<int>& CountOf(const AllowedName* entry) {
    static auto* counts = new std::unordered_map<const AllowedName*, std::shared_ptr<int>>();
    std::shared_ptr<int>& count = (*counts)[entry];
    if (!count) count = std::make_shared<int>(0);
    return count;
}

// The bytes all tokens of each kind hold (plain totals: tokens die on the one thread that made
// them).
long long g_held[DataMade::kKinds] = {};
long long g_left_out[DataMade::kKinds] = {};
// A piece of the kind left out was told since its held bytes were last below half its bound.
bool g_told[DataMade::kKinds] = {};

thread_local const AllowedName* t_calling = nullptr;
thread_local long long t_calling_bytes = 0;
thread_local bool t_data_calling = false;  // the gate let a call of data's through

}  // namespace

DataMade::DataMade(DataMade&& other) noexcept
    : count_(std::move(other.count_)),
      bytes_(std::exchange(other.bytes_, 0)),
      kind_(other.kind_),
      from_data_(other.from_data_) {}

DataMade::~DataMade() { Release(); }

DataMade& DataMade::operator=(DataMade&& other) noexcept {
    if (this != &other) {
        Release();
        count_ = std::move(other.count_);
        bytes_ = std::exchange(other.bytes_, 0);
        kind_ = other.kind_;
        from_data_ = other.from_data_;
    }
    return *this;
}

void DataMade::Release() {
    if (count_) --*count_;
    count_.reset();
    g_held[int(kind_)] -= bytes_;
    bytes_ = 0;
    if (g_held[int(kind_)] <= Bound(kind_) / 2) g_told[int(kind_)] = false;
}

DataMade DataMade::Take() {
    DataMade made;
    if (t_calling) {
        made.count_ = CountOf(t_calling);
        ++*made.count_;
    }
    made.bytes_ = t_calling_bytes;
    made.from_data_ = t_data_calling;
    g_held[int(Kind::kData)] += made.bytes_;
    t_calling = nullptr;
    t_calling_bytes = 0;
    t_data_calling = false;
    return made;
}

int DataMade::Alive(const AllowedName* entry) { return entry ? *CountOf(entry) : 0; }

long long DataMade::HeldInAll(Kind kind) { return g_held[int(kind)]; }

DataMade DataMade::Holding(Kind kind, long long bytes) {
    DataMade made;
    made.kind_ = kind;
    bytes = std::max(bytes, 1LL);
    if (g_held[int(kind)] + bytes > Bound(kind)) return made;
    made.bytes_ = bytes;
    g_held[int(kind)] += bytes;
    return made;
}

bool DataMade::CountLeftOut(Kind kind) {
    ++g_left_out[int(kind)];
    return !std::exchange(g_told[int(kind)], true);
}

long long DataMade::LeftOut(Kind kind) { return g_left_out[int(kind)]; }

void DataMade::Shrink(long long bytes) {
    if (bytes < 0 || bytes >= bytes_) return;
    g_held[int(kind_)] -= bytes_ - bytes;
    bytes_ = bytes;
}

void DataMade::Calling(const AllowedName* entry, long long bytes) {
    t_calling = entry;
    t_calling_bytes = bytes > 0 ? bytes : 0;
    t_data_calling = true;
}

bool DataMade::Hold(long long bytes) {
    if (!Held() || bytes <= 0) return Held();
    if (g_held[int(kind_)] + bytes > Bound(kind_)) return false;
    bytes_ += bytes;
    g_held[int(kind_)] += bytes;
    return true;
}

}  // namespace luaplus
