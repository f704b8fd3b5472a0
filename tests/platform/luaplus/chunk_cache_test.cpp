// Compiled chunks kept by text and chunk name: a chunk loaded again must behave exactly as a
// freshly compiled one, on a fresh state, with its own name and line numbers in messages.
#include <gtest/gtest.h>

#include <string>

#include "lua_test_util.h"
#include "platform/luaplus/luaplus.h"

namespace {

using luaplus_test::HookRecorder;

class ChunkCache : public ::testing::Test {
protected:
    void SetUp() override { luaplus::SetChunkCacheLimit(4 * 1024 * 1024); }
    void TearDown() override { luaplus::SetChunkCacheLimit(4 * 1024 * 1024); }

    // Runs `text` as chunk `name` on a fresh state; the global r as text, or the error.
    static std::string Run(const std::string& text, const std::string& name) {
        auto state = luaplus::State::Create();
        std::string error;
        if (!state->RunString(text, name, &error)) return "ERROR " + error;
        return state->GetGlobal("r").GetString("<none>");
    }
};

TEST_F(ChunkCache, ALoadedAgainChunkBehavesAsNew) {
    const std::string text =
        "local t = { 1, 2, 3 } r = tostring(#t) .. (1 << 4)\n"  // extensions translated too
        "function f() error('line two') end\n"
        "if Fail then f() end\n";
    const struct Case {
        const char* name;
        std::string text, chunk, expected;
    } cases[] = {
        {"first run", text, "@a.lua", "316"},
        {"the same again", text, "@a.lua", "316"},
        {"a run-time error names the chunk and line", "Fail = true\n" + text, "@a.lua",
         "ERROR a.lua:3: line two"},
        {"another name, same text", "Fail = true\n" + text, "@b.lua", "ERROR b.lua:3: line two"},
        {"changed text", "r = 'changed'", "@a.lua", "changed"},
        {"a syntax error every time", "r = = 1", "@bad.lua",
         "ERROR bad.lua:1: unexpected symbol near '='"},
        {"and again", "r = = 1", "@bad.lua", "ERROR bad.lua:1: unexpected symbol near '='"},
        {"precompiled text stays refused", "\x1bLua", "@bin.lua",
         "ERROR attempt to load a binary chunk (mode is 't')"},
    };
    HookRecorder hook;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.text, c.chunk), c.expected);
    }
    // The line two error was reported through the hook on both runs: a cached chunk's errors
    // reach the log as any other's.
    int reported = 0;
    for (const std::string& m : hook.messages) reported += m.find("line two") != std::string::npos;
    EXPECT_EQ(reported, 2);
    EXPECT_GE(luaplus::ChunkCacheEntries(), 3u);  // text, text with Fail twice, changed
}

TEST_F(ChunkCache, TheLimitIsKept) {
    luaplus::SetChunkCacheLimit(0);
    EXPECT_EQ(Run("r = 'off'", "=t"), "off");
    EXPECT_EQ(luaplus::ChunkCacheEntries(), 0u);
    luaplus::SetChunkCacheLimit(600);  // a few small chunks, then it starts afresh
    for (int i = 0; i < 20; ++i) {
        const std::string text = "r = '" + std::to_string(i) + "'";
        EXPECT_EQ(Run(text, "=t"), std::to_string(i));
        EXPECT_EQ(Run(text, "=t"), std::to_string(i));
    }
    EXPECT_GE(luaplus::ChunkCacheEntries(), 1u);
    EXPECT_LE(luaplus::ChunkCacheEntries(), 6u);
}

}  // namespace
