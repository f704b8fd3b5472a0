#include "platform/luaplus/data_made.h"

#include <unordered_map>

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

thread_local const AllowedName* t_calling = nullptr;

}  // namespace

DataMade::~DataMade() { Release(); }

DataMade& DataMade::operator=(DataMade&& other) noexcept {
    if (this != &other) {
        Release();
        count_ = std::move(other.count_);
    }
    return *this;
}

void DataMade::Release() {
    if (count_) --*count_;
    count_.reset();
}

DataMade DataMade::Take() {
    DataMade made;
    if (!t_calling) return made;
    made.count_ = CountOf(t_calling);
    ++*made.count_;
    t_calling = nullptr;
    return made;
}

int DataMade::Alive(const AllowedName* entry) { return entry ? *CountOf(entry) : 0; }

void DataMade::Calling(const AllowedName* entry) { t_calling = entry; }

}  // namespace luaplus
