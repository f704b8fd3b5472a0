// Lua data files as the engine runs them: the extension rewriter, the compiler and the run on
// a data state under the data-file budget (endless files, finalizers, patterns and allocations
// past the memory budget are refused), then the reads callers make of the tables the file left
// behind, and the state's close.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/scripthelper.h"
#include "core/vfs.h"
#include "fuzz_support.h"

namespace {

// Reads every field of a table (two levels deep) with the typed getters callers use.
void ReadTable(const script::LuaObject& table, int depth) {
    int fields = 0;
    for (luaplus::TableIterator it(table); it.Next() && fields < 64; ++fields) {
        const script::LuaObject& value = it.Value();
        (void)script::ToInt(value, 0);
        (void)script::ToFloat(value, 0.0f);
        (void)script::ToString(value, "");
        (void)script::ToVec2(value, math::Vec2());
        (void)script::ToVec4(value, math::Vec4());
        if (depth > 0 && value.IsTable()) ReadTable(value, depth - 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // A smaller budget than the game's, so that endless inputs cost milliseconds.
    static const bool budget = [] {
        script::SetDataFileBudget({200'000, 0.5, 64LL << 20});
        return true;
    }();
    (void)budget;

    fuzz::CappedAlloc cap;  // outlives the state
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state) return 0;
    fuzz::Sandbox(state->GetCState(), &cap);
    std::string text(reinterpret_cast<const char*>(data), size);
    vfs::FileData record;
    record.name = "fuzz.lua";
    record.SetData(reinterpret_cast<uint8_t*>(&text[0]), int(text.size()), false);
    if (!script::RunScriptBuffer(state.get(), record)) return 0;
    ReadTable(state->GetGlobals(), 1);
    return 0;
}
