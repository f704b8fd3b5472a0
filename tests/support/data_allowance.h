// For tests of the engine's mechanics whose data scripts call bindings the game's own data does
// not use (a mover's chain of AddUIMove, a widget's DeleteChild): while one lives, states made
// without a list of their own allow every binding a state had when it was made, beside the
// engine's list. The data environment's other rules hold as they are.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/luaplus/data_allowed.h"
#include "platform/luaplus/luaplus.h"

namespace vt_test {

// The engine's library list with `bindings` of a test's alone (no binding of the engine's list).
template <size_t N>
luaplus::AllowList LibraryAnd(const luaplus::AllowedName (&bindings)[N]) {
    const luaplus::AllowList& engine = luaplus::DataAllowList();
    return {engine.library, engine.library_count, bindings, N};
}

// While one lives, states made without a list of their own allow these bindings beside the
// engine's list (made before the program that has them starts).
class AlsoAllowForData {
public:
    explicit AlsoAllowForData(std::vector<std::string> names) : names_(std::move(names)) {
        const luaplus::AllowList& engine = luaplus::DataAllowList();
        entries_.assign(engine.bindings, engine.bindings + engine.binding_count);
        for (const std::string& name : names_) entries_.push_back({name.c_str(), "a test's"});
        list_ = {engine.library, engine.library_count, entries_.data(), entries_.size()};
        luaplus::SetDefaultAllowList(&list_);
    }
    ~AlsoAllowForData() { luaplus::SetDefaultAllowList(nullptr); }
    AlsoAllowForData(const AlsoAllowForData&) = delete;
    AlsoAllowForData& operator=(const AlsoAllowForData&) = delete;

private:
    std::vector<std::string> names_;
    std::vector<luaplus::AllowedName> entries_;
    luaplus::AllowList list_;
};

// Every binding `L` has now.
class EveryBindingForData : public AlsoAllowForData {
public:
    explicit EveryBindingForData(lua_State* L) : AlsoAllowForData(luaplus::ListBindings(L)) {}
};

}  // namespace vt_test
