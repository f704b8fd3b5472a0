// States, the error hook and value handles.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <string>

#include "lua_test_util.h"
#include "platform/luaplus/luaplus.h"

namespace {

using luaplus_test::Eval;
using luaplus_test::HookRecorder;

// One type name is taken from each standard library, plus luabind's global class, and joined into
// one string, where package.path alone gives "string". A library that was not opened makes its
// index fail, so Eval returns "ERROR: ..." instead; a single missing function shows up as "nil" in
// the middle.
TEST(State, OpensStandardLibrariesAndLuabind) {
    auto state = luaplus::State::Create();
    ASSERT_TRUE(state);
    EXPECT_EQ(Eval(*state,
                   "r = type(coroutine.create) .. type(package.path) .. type(table.concat) .. "
                   "type(io.open) .. type(os.time) .. type(string.format) .. type(math.floor) .. "
                   "type(debug.traceback) .. type(bit32.band) .. type(class)"),
              "functionstringfunctionfunctionfunctionfunctionfunctionfunctionfunctionfunction");
}

TEST(State, RunBufferUsesTheChunkNameInMessages) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    const char text[] = "x = 1\nerror('boom')\n";
    std::string error;
    // The size leaves out the array's closing NUL, which would otherwise count as script text. Lua
    // drops the '@' that marks a chunk name as a file, so messages start with the bare path.
    EXPECT_FALSE(state->RunBuffer(text, sizeof(text) - 1, "@scripts/a.lua", &error));
    EXPECT_EQ(error, "scripts/a.lua:2: boom");
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0], "scripts/a.lua:2: boom");
    EXPECT_EQ(state->GetGlobal("x").GetInteger(), 1);  // ran up to the error
}

TEST(State, RunBufferHonoursTheGivenSizeNotANul) {
    auto state = luaplus::State::Create();
    const char text[] = "x = 7 y = 8";
    // The first five bytes are exactly "x = 7"; reading on to the NUL would also run y = 8.
    EXPECT_TRUE(state->RunBuffer(text, 5, "=part"));
    EXPECT_EQ(state->GetGlobal("x").GetInteger(), 7);
    EXPECT_TRUE(state->GetGlobal("y").IsNil());
}

TEST(State, RunLeavesTheStackBalanced) {
    auto state = luaplus::State::Create();
    lua_State* L = state->GetCState();
    int top = lua_gettop(L);
    // Three ways out of a run are covered: results nobody asked for, text that does not compile,
    // and an error value that is a table rather than a string. Each must leave the caller's stack
    // at the height it had.
    EXPECT_TRUE(state->RunString("return 1, 2, 3"));
    EXPECT_FALSE(state->RunString("return ("));
    EXPECT_FALSE(state->RunString("error({})"));
    EXPECT_EQ(lua_gettop(L), top);
}

TEST(State, CustomAllocatorServesEveryBlock) {
    struct Counter {
        // Follows Lua's allocator contract: a new size of zero frees the block and returns null,
        // and any other size goes to realloc, which acts as malloc for a null pointer. The old
        // size is not needed, so it stays unnamed.
        static void* Alloc(void* ud, void* ptr, size_t, size_t nsize) {
            ++*static_cast<int*>(ud);
            if (nsize == 0) {
                std::free(ptr);
                return nullptr;
            }
            return std::realloc(ptr, nsize);
        }
    };
    // Declared outside the inner block because closing the state still frees blocks through Alloc,
    // which writes to this counter.
    int calls = 0;
    luaplus::State::Options options;
    options.alloc = &Counter::Alloc;
    options.allocData = &calls;
    {
        auto state = luaplus::State::Create(options);
        ASSERT_TRUE(state);
        EXPECT_EQ(Eval(*state, "local t = {} for i = 1, 100 do t[i] = i end r = #t"), "100");
    }
    // Filling the table to 100 entries grows its array only a few times, so the count rests
    // chiefly on the blocks made for the state and its libraries.
    EXPECT_GT(calls, 100);
}

// ---- error hook ------------------------------------------------------------------------------

TEST(ErrorHook, ReceivesCompileErrors) {
    // Declared before the state and so destroyed after it: the hook holds a pointer to the
    // recorder, which has to stay valid while the state lives.
    HookRecorder hook;
    auto state = luaplus::State::Create();
    EXPECT_FALSE(state->RunString("x = \n = 1", "@bad.lua"));
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0].rfind("bad.lua:2:", 0), 0u) << hook.messages[0];
}

TEST(ErrorHook, ReceivesRuntimeErrors) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    EXPECT_FALSE(state->RunString("local t = nil\nlocal y = t.field", "@rt.lua"));
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_NE(hook.messages[0].find("rt.lua:2: attempt to index local 't'"), std::string::npos)
        << hook.messages[0];
}

TEST(ErrorHook, ErrorsCaughtByPcallAreReportedAndReturned) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // The run itself succeeds, since pcall turns the error into return values, yet the hook must
    // still hear of it once, with the same text the script gets.
    EXPECT_EQ(Eval(*state,
                   "local ok, msg = pcall(function() local t return t.x end)\n"
                   "r = tostring(ok) .. ' ' .. msg"),
              "false snippet:1: attempt to index local 't' (a nil value)");
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0], "snippet:1: attempt to index local 't' (a nil value)");
}

TEST(ErrorHook, TypeCheckErrorsCaughtByPcallAreReported) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // The select drops pcall's false and keeps the message. The two searches below leave out the
    // function name that stands between them.
    std::string msg = Eval(*state, "r = select(2, pcall(string.rep))");
    EXPECT_NE(msg.find("bad argument #1 to"), std::string::npos) << msg;
    EXPECT_NE(msg.find("(string expected, got no value)"), std::string::npos) << msg;
    ASSERT_EQ(hook.messages.size(), 1u);
}

TEST(ErrorHook, ErrorsTheScriptRaisesItselfAreOnlyReturned) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // These errors are raised on purpose through error and assert, so the hook stays silent when
    // pcall catches them. Level 0 keeps the position off 'mine', assert adds none to 'checked',
    // and the table comes back as a table, so c.code is 7.
    EXPECT_EQ(Eval(*state,
                   "local a = select(2, pcall(error, 'mine', 0))\n"
                   "local b = select(2, pcall(assert, false, 'checked'))\n"
                   "local c = select(2, pcall(error, {code = 7}))\n"
                   "r = a .. b .. c.code"),
              "minechecked7");
    EXPECT_TRUE(hook.messages.empty());
}

TEST(ErrorHook, PcallKeepsResultsAndWorksAcrossYields) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // The first co() returns the 1 yielded from inside pcall. The second resumes there, and pcall
    // still hands back true, 'x' and 'y', which gives "1" followed by "truexy".
    EXPECT_EQ(Eval(*state,
                   "local co = coroutine.wrap(function()\n"
                   "  local ok, a, b = pcall(function() coroutine.yield(1) return 'x', 'y' end)\n"
                   "  return tostring(ok) .. a .. b\n"
                   "end)\n"
                   "r = co() .. co()"),
              "1truexy");
    EXPECT_TRUE(hook.messages.empty());
}

TEST(ErrorHook, XpcallPassesTheMessageToTheHandler) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // The first call adds nil to 1 and its message passes through the handler. The second gets 2
    // and 3 as arguments and returns 5 without using its handler, so only one message is reported.
    EXPECT_EQ(Eval(*state,
                   "local ok, m = xpcall(function(a) return a + nil end,\n"
                   "                     function(msg) return 'handled: ' .. msg end, 1)\n"
                   "local ok2, v = xpcall(function(a, b) return a + b end, print, 2, 3)\n"
                   "r = tostring(ok) .. ' ' .. m .. ' ' .. tostring(ok2) .. v"),
              "false handled: snippet:1: attempt to perform arithmetic on a nil value true5");
    EXPECT_EQ(hook.messages.size(), 1u);
}

TEST(ErrorHook, LoadstringCompileErrorsAreReportedAndReturned) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // A compile failure raises nothing here: loadstring returns nil and the message, and the hook
    // receives that same message.
    EXPECT_EQ(Eval(*state,
                   "local f, msg = loadstring('x = = 1', '=cmd')\n"
                   "r = tostring(f) .. ' ' .. msg"),
              "nil cmd:1: unexpected symbol near '='");
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0], "cmd:1: unexpected symbol near '='");
}

TEST(ErrorHook, LoadedTextKeepsItsOwnNameAfterTranslation) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // Without a chunk name Lua names the chunk after its text. The operator runs as a call of
    // __band, but the name must show the text as the script wrote it.
    EXPECT_EQ(
        Eval(*state, "r = select(2, pcall(loadstring('return 1 & nil')))"),
        "[string \"return 1 & nil\"]:1: bad argument #2 to '__band' (number expected, got nil)");
}

TEST(ErrorHook, ExtensionsWorkInLoadedText) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    // In f, continue skips 2, so s is 1 | 3 | 4 = 7. For g the text arrives in two pieces, and
    // table.remove gives nil once the list is empty, which ends it; 6 ^^ 3 is 110 xor 011 in
    // binary, or 5.
    EXPECT_EQ(Eval(*state,
                   "local f = loadstring('local s = 0 for i = 1, 4 do if i == 2 then continue end "
                   "s = s | i end return s')\n"
                   "local parts = {'return ', '6 ^^ 3'}\n"
                   "local g = load(function() return table.remove(parts, 1) end)\n"
                   "r = f() .. ',' .. g()"),
              "7,5");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(hook.messages.empty()) << hook.messages.front();
}

TEST(ErrorHook, ThrowingHookDoesNotBreakLua) {
    // The exception must not travel through Lua's own frames. Both an error caught by pcall and
    // one that ends the run pass through this hook.
    luaplus::SetErrorHook([](const char*) { throw 1; });
    auto state = luaplus::State::Create();
    EXPECT_EQ(Eval(*state, "r = tostring(pcall(function() return nil + 1 end))"), "false");
    EXPECT_FALSE(state->RunString("error('x')"));
    // No HookRecorder clears the hook here, so without this line it would go on throwing in later
    // tests.
    luaplus::SetErrorHook(nullptr);
}

// ---- value handles ---------------------------------------------------------------------------

class ObjectTest : public ::testing::Test {
protected:
    // Each test gets a fresh state and a handle to T, whose fields are picked for the edges of the
    // typed reads: fractions of both signs, a number beyond int, a NaN, a numeric string and a
    // string with a NUL inside.
    void SetUp() override {
        state = luaplus::State::Create();
        ASSERT_TRUE(state->RunString(
            "T = { i = 2.9, n = -2.9, s = '3', word = 'true', b = true, f = false, half = 0.5,\n"
            "      big = 1e300, nan = 0/0, str = 'text\\0more', list = { 10, 20, 30 },\n"
            "      mixed = { 1, 2, x = 'a', [10] = 'b' }, fn = print }\n"));
        table = state->GetGlobal("T");
    }
    // Members are destroyed in reverse order, so the table handle goes before the state it refers
    // to.
    std::unique_ptr<luaplus::State> state;
    luaplus::Object table;
};

TEST_F(ObjectTest, TypeTests) {
    // The checks go by the value's actual type, unlike lua_isnumber and lua_isstring, which also
    // accept a value that could be converted.
    EXPECT_TRUE(table.IsTable());
    EXPECT_TRUE(table.GetField("i").IsNumber());
    EXPECT_FALSE(table.GetField("s").IsNumber());  // numeric strings are strings
    EXPECT_TRUE(table.GetField("s").IsString());
    EXPECT_FALSE(table.GetField("i").IsString());  // numbers are not strings
    EXPECT_TRUE(table.GetField("b").IsBoolean());
    EXPECT_TRUE(table.GetField("fn").IsFunction());
    EXPECT_TRUE(table.GetField("missing").IsNil());
    EXPECT_STREQ(table.GetField("list").TypeName(), "table");
}

TEST_F(ObjectTest, TypedReadsGiveTheDefaultOnMismatch) {
    // Fractions are cut toward zero, so -2.9 gives -2 and not -3. A number too large for int stops
    // at INT_MAX, while a NaN has no nearest integer and gives the default, as the string '3'
    // does.
    EXPECT_EQ(table.GetField("i").GetInteger(-1), 2);
    EXPECT_EQ(table.GetField("n").GetInteger(-1), -2);
    EXPECT_EQ(table.GetField("s").GetInteger(-1), -1);
    EXPECT_EQ(table.GetField("big").GetInteger(-1), INT_MAX);
    EXPECT_EQ(table.GetField("nan").GetInteger(-1), -1);
    EXPECT_DOUBLE_EQ(table.GetField("half").GetNumber(9.0), 0.5);
    EXPECT_DOUBLE_EQ(table.GetField("s").GetNumber(9.0), 9.0);
    // The defaults here are the opposite of the stored values, so a read that fell back to them
    // would show. 0.5 counts as true in Lua but is no boolean, so it gives the default.
    EXPECT_TRUE(table.GetField("b").GetBoolean(false));
    EXPECT_FALSE(table.GetField("f").GetBoolean(true));
    EXPECT_TRUE(table.GetField("word").GetBoolean(true));
    EXPECT_FALSE(table.GetField("half").GetBoolean(false));
    // The expected text needs its length of 9 spelled out, because a std::string built from the
    // bare literal would stop at the NUL.
    EXPECT_EQ(table.GetField("str").GetString("d"), std::string("text\0more", 9));
    EXPECT_EQ(table.GetField("i").GetString("d"), "d");
    EXPECT_EQ(table.GetField("missing").GetString("d"), "d");
}

TEST_F(ObjectTest, FieldAccessOnNonTablesGivesNil) {
    luaplus::Object s = table.GetField("s");
    EXPECT_TRUE(s.GetField("len").IsNil());  // strings have a metatable, but access is raw
    EXPECT_TRUE(s.GetIndex(1).IsNil());
    // A missing field gives a nil handle that can be read further, so a chain of reads needs no
    // checks and ends in the default. A handle that never had a state behaves the same.
    EXPECT_EQ(table.GetField("missing").GetField("x").GetInteger(5), 5);
    EXPECT_EQ(luaplus::Object().GetField("x").GetString("d"), "d");
}

TEST_F(ObjectTest, IndexLengthAndEntries) {
    luaplus::Object list = table.GetField("list");
    EXPECT_EQ(list.Length(), 3u);
    EXPECT_EQ(list.GetIndex(2).GetInteger(), 20);
    EXPECT_TRUE(list.GetIndex(4).IsNil());
    EXPECT_EQ(list.CountEntries(), 3u);
    luaplus::Object mixed = table.GetField("mixed");
    // Length covers the run 1 to 2 only, whereas CountEntries also finds the keys 'x' and 10,
    // hence 2 against 4.
    EXPECT_EQ(mixed.Length(), 2u);
    EXPECT_EQ(mixed.CountEntries(), 4u);
    EXPECT_EQ(table.GetField("str").Length(), 9u);
    EXPECT_EQ(table.GetField("i").Length(), 0u);
    EXPECT_EQ(table.GetField("i").CountEntries(), 0u);
}

TEST_F(ObjectTest, IterationVisitsEveryPairOnce) {
    // Lua promises no order of traversal, so pairs are gathered in a map. Number keys and values
    // are turned into text by hand, since GetString gives only the default for them; emplace
    // reports a key met twice.
    std::map<std::string, std::string> seen;
    for (luaplus::TableIterator it(table.GetField("mixed")); it.Next();) {
        std::string key =
            it.Key().IsString() ? it.Key().GetString() : std::to_string(it.Key().GetInteger());
        std::string value = it.Value().IsString() ? it.Value().GetString()
                                                  : std::to_string(it.Value().GetInteger());
        EXPECT_TRUE(seen.emplace(key, value).second) << key;
    }
    std::map<std::string, std::string> expected{{"1", "1"}, {"2", "2"}, {"x", "a"}, {"10", "b"}};
    EXPECT_EQ(seen, expected);
    luaplus::TableIterator none(table.GetField("i"));
    EXPECT_FALSE(none.Next());
}

TEST_F(ObjectTest, CopiesAreIndependentHandles) {
    luaplus::Object a = table.GetField("list");
    luaplus::Object b = a;
    luaplus::Object c;
    c = b;
    // Clearing a and then moving from b must leave c and d intact, because each handle keeps the
    // table reachable by itself.
    a = luaplus::Object();
    EXPECT_FALSE(a.IsLive());
    EXPECT_EQ(c.GetIndex(3).GetInteger(), 30);
    luaplus::Object d(std::move(b));
    EXPECT_EQ(d.Length(), 3u);
    lua_State* L = state->GetCState();
    int top = lua_gettop(L);
    c.Push(L);
    EXPECT_TRUE(lua_istable(L, -1));
    lua_settop(L, top);
    // The comma operator pushes 42 before FromStack reads the top slot. The stack is then cut
    // back, and the handle must still give 42 without that slot.
    luaplus::Object fromStack = (lua_pushinteger(L, 42), luaplus::Object::FromStack(*state, -1));
    lua_settop(L, top);
    EXPECT_EQ(fromStack.GetInteger(), 42);
}

TEST_F(ObjectTest, HandlesOutlivingTheirStateReadAsNil) {
    luaplus::Object list = table.GetField("list");
    luaplus::Object copy = list;
    // Closes the state while three handles to its values are alive: list, copy and the fixture's
    // table. Reads through them must fall back to nil, defaults and zero length instead of
    // touching the closed state.
    state.reset();
    EXPECT_FALSE(list.IsLive());
    EXPECT_TRUE(list.IsNil());
    EXPECT_EQ(list.GetIndex(1).GetInteger(-7), -7);
    EXPECT_EQ(list.Length(), 0u);
    luaplus::TableIterator it(list);
    EXPECT_FALSE(it.Next());
    copy = list;  // assigning and destroying dead handles is harmless
    table = luaplus::Object();
}

}  // namespace
