// What a data file does besides building tables: the lines it writes itself fold and are
// bounded, the text it compiles (its own, and what it runs with dofile) and prints is charged to
// its budget, and a print or dofile refused for memory leaves nothing behind.
#include "core/data_limits.h"
#include "core/script_lines.h"
#include "core/scripthelper.h"
#include "platform/luaplus/run_guard.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using vt_test::LogCapture;

// The files are the data's: in the working folder, named as data names them.
class DataFileWorkTest : public ::testing::Test {
protected:
    std::string File(const std::string& name, const std::string& text) {
        vt_test::WriteFile(temp_.Path() + "/" + name, text);
        return name;
    }
    vt_test::TempFolder temp_{"datawork"};
    const vt_test::WorkingFolder data_{temp_.Path()};
};

// One identical line 423,574 times filled the log: now each line a file makes is logged once,
// the repeats are counted, and past a few hundred lines the rest only in one line.
TEST_F(DataFileWorkTest, AFilesOwnLinesFoldAndAreBounded) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    const std::string path = File("chatty.lua",
                                  "for i = 1, 5000 do\n"
                                  "  print('same ', 'line') LOG('logged') _ALERT('alert')\n"
                                  "  pcall(function() local t = nil; return t.x end)\n"
                                  "  dofile(Missing)\n"
                                  "end\n"
                                  "for i = 1, 1000 do print('line ', i) end\n"
                                  "Done = true\n");
    ASSERT_TRUE(state->RunString("Missing = 'missing.lua'"));
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(script::LoadScript(state.get(), path)) << log.All();
    EXPECT_TRUE(script::GetGlobal(state.get(), "Done").GetBoolean());
    const std::string missing = "missing.lua";
    const struct {
        std::string line;
        int times;
    } folded[] = {
        {"same line", 5000},
        {"logged", 5000},
        {"alert", 5000},
        {path + ":3: attempt to index local 't' (a nil value)", 5000},
        {"Unable to load script file " + missing, 5000},
        {"Unable to load file " + missing, 5000},
        {"Couldn't find file missing.lua in archives", 5000},
    };
    for (const auto& f : folded) {
        SCOPED_TRACE(f.line);
        EXPECT_EQ(log.Count(f.line), 2);  // when it came first, and at the end with its count
        EXPECT_EQ(
            log.Count(path + ": " + f.line + " (" + std::to_string(f.times) + " times in all)"), 1);
    }
    // The distinct lines: the first ones told, the rest counted in one line.
    int told = 0;
    for (const std::string& line : log.Lines()) told += line.rfind("line ", 0) == 0;
    EXPECT_EQ(told, int(limits::kToldLines) - 7);
    const auto& lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "line 1"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "line 1000"), lines.end());
    EXPECT_EQ(
        log.Count(path + ": " + std::to_string(1000 - told) + " more lines, not told one by one"),
        1)
        << log.All();
    EXPECT_LT(log.Lines().size(), 2u * size_t(limits::kToldLines) + 10);
    // Outside a data file's run the lines are the caller's own: each one logged.
    LogCapture console(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(state->RunString("for i = 1, 3 do print('typed') end"));
    EXPECT_EQ(console.Count("typed"), 3);
}

// Long lines count whole toward the bound: a few of them and the rest is only counted.
TEST_F(DataFileWorkTest, LongLinesOfAFileAreBoundedByTheirBytes) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    const std::string path = File("long.lua", "for i = 1, 100 do print(i, ('x'):rep(20000)) end\n");
    LogCapture log(LogCapture::Form::MessageOnly);
    ASSERT_TRUE(script::LoadScript(state.get(), path));
    size_t bytes = 0;
    for (const std::string& line : log.Lines()) bytes += line.size();
    EXPECT_LE(bytes, size_t(limits::kToldBytes) + 4 * Log::kMaxMessage);
    EXPECT_EQ(log.Count("bytes in all)"), 4);  // each told line cut by the log, saying so
    EXPECT_TRUE(log.Has(path + ": 96 more lines, not told one by one")) << log.All();
}

// Compiling costs no instruction: the text of a file and of what it runs with dofile is charged
// by its bytes, and so is what print writes, so one line cannot hold the program for seconds.
TEST_F(DataFileWorkTest, TextCompiledAndPrintedIsChargedToTheBudget) {
    const script::DataFileBudget saved = script::SetDataFileBudget({1'000'000, 60.0});
    const std::string big = File("big.lua", "Big = [[" + std::string(2 << 20, 'x') + "]]\n");
    const std::string small = File("small.lua", "Small = [[" + std::string(1000, 'x') + "]]\n");
    const struct {
        const char* name;
        std::string text;
        bool loads;
    } cases[] = {
        {"a long file", vt_test::ReadFile(big), false},
        {"dofile of a long file", "dofile('" + big + "')\n", false},
        {"dofile in a loop", "for i = 1, 2000 do dofile('" + small + "') end\n", false},
        {"dofile of a missing file in a loop", "for i = 1, 5000 do dofile('none.lua') end\n",
         false},
        {"print of a long string", "local s = ('x'):rep(2^20)\nfor i = 1, 50 do print(s) end\n",
         false},
        {"a short file", vt_test::ReadFile(small), true},
        {"dofile of a short file", "dofile('" + small + "')\n", true},
        {"a few prints", "for i = 1, 50 do print('row ', i) end\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        const std::string path = File("work.lua", c.text);
        LogCapture log(LogCapture::Form::MessageOnly);
        EXPECT_EQ(script::LoadScript(state.get(), path), c.loads) << log.All();
        EXPECT_EQ(log.Count("Script file " + path + " refused: script ran too long"),
                  c.loads ? 0 : 1)
            << log.All();
    }
    script::SetDataFileBudget(saved);
}

// Bytes the C allocator holds (the heap and its large mappings).
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Lua raises by longjmp: a C++ object alive in print or dofile where memory ran out was never
// freed (a five-line file leaked gigabytes). With the budget full, each call fails and the
// heap is as it was.
TEST_F(DataFileWorkTest, APrintOrDofileRefusedForMemoryLeavesTheHeapAsItWas) {
    // Translated (it holds `continue`), refused by the translator and by Lua alike: the message
    // replaced is made when memory has run out.
    const std::string untranslatable =
        File("untranslatable.lua", "--[[" + std::string(1 << 20, 'c') +
                                       "]]\nrepeat\n  if x then continue end\n  local y = 1\n"
                                       "until y\n");
    const struct {
        const char* name;
        std::string code;
    } cases[] = {
        {"print", "print(Big, 1.25, 2.5)"},
        {"LOG", "LOG(Big, 3.25, 4.5)"},
        {"_ALERT", "_ALERT(Big, 5.25, 6.5)"},
        {"dofile", "dofile('" + untranslatable + "')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        lua_State* L = state->RawState();
        ASSERT_TRUE(state->RunString("Big = ('x'):rep(2^20) Warm = function() print() end"));
        LogCapture quiet(LogCapture::Form::MessageOnly);
        const size_t before = HeapInUse();
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(state->Load(c.code.data(), c.code.size(), "=full"));
            // No garbage left, so the collection Lua runs before giving up finds no room; then
            // the frames of a call made again, leaving no garbage.
            lua_gc(L, LUA_GCCOLLECT, 0);
            lua_getglobal(L, "Warm");
            ASSERT_TRUE(state->Call(0, 0));
            luaplus::RunLimits full;
            full.bytes = lua_gc(L, LUA_GCCOUNT, 0) * 1024LL + lua_gc(L, LUA_GCCOUNTB, 0) + 8;
            luaplus::RunGuard guard(L, full);
            EXPECT_FALSE(state->Call(0, 0));
            EXPECT_TRUE(guard.UsedTooMuchMemory());
        }
        state.reset();
        const size_t after = HeapInUse();
        // 40 calls, each with a megabyte in hand when memory ran out.
        EXPECT_LT(after, before + (4u << 20)) << (after - before) / 1024 << " KB more";
    }
}

}  // namespace
