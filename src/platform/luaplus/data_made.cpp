#include "platform/luaplus/data_made.h"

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

// The bytes all tokens hold (a plain total: tokens die on the one thread that made them).
long long g_held = 0;

thread_local const AllowedName* t_calling = nullptr;
thread_local long long t_calling_bytes = 0;

}  // namespace

DataMade::DataMade(DataMade&& other) noexcept
    : count_(std::move(other.count_)), bytes_(std::exchange(other.bytes_, 0)) {}

DataMade::~DataMade() { Release(); }

DataMade& DataMade::operator=(DataMade&& other) noexcept {
    if (this != &other) {
        Release();
        count_ = std::move(other.count_);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

void DataMade::Release() {
    if (count_) --*count_;
    count_.reset();
    g_held -= bytes_;
    bytes_ = 0;
}

DataMade DataMade::Take() {
    DataMade made;
    if (t_calling) {
        made.count_ = CountOf(t_calling);
        ++*made.count_;
    }
    made.bytes_ = t_calling_bytes;
    g_held += made.bytes_;
    t_calling = nullptr;
    t_calling_bytes = 0;
    return made;
}

int DataMade::Alive(const AllowedName* entry) { return entry ? *CountOf(entry) : 0; }

long long DataMade::HeldInAll() { return g_held; }

void DataMade::Calling(const AllowedName* entry, long long bytes) {
    t_calling = entry;
    t_calling_bytes = bytes > 0 ? bytes : 0;
}

bool DataMade::Hold(long long bytes) {
    if (!Held() || bytes <= 0) return Held();
    if (g_held + bytes > kHeldInAll) return false;
    bytes_ += bytes;
    g_held += bytes;
    return true;
}

}  // namespace luaplus
