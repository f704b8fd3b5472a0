// Language extensions: `continue` and the bit operators, checked by running translated code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "lua_test_util.h"
#include "platform/luaplus/lua_translate.h"
#include "platform/luaplus/luaplus.h"

namespace {

using luaplus_test::Eval;
using luaplus_test::HookRecorder;

// A snippet must leave its answer in the global `r`, because a local would be gone once the chunk
// ends. The answer is compared as text, so numbers, booleans and strings share one table: a sum of
// 25 is "25" and a comparison is "true".
struct TranslateCase {
    const char* name;
    const char* code;
    const char* expected;  // tostring(r)
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TranslateCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const TranslateCase& s, std::ostream* os) { *os << s.name; }

// Used only for failure messages. It translates the snippet a second time, apart from the run
// under test, and a refused snippet yields its error text, so the message is useful either way.
std::string ShowTranslation(const char* code) {
    luaplus::TranslateResult tr = luaplus::Translate(code, "=snippet");
    return tr.ok ? tr.text : "translation failed: " + tr.error;
}

// Instantiated twice below, once for the `continue` table and once for the operator table; both
// run through the same test body.
class SnippetTest : public ::testing::TestWithParam<TranslateCase> {};

TEST_P(SnippetTest, RunsWithExpectedResult) {
    // Declared before the state, so it is destroyed after it and is still there for anything
    // reported during the state's lifetime.
    HookRecorder hook;
    auto state = luaplus::State::Create();
    ASSERT_TRUE(state);
    const TranslateCase& s = GetParam();
    // The streamed part is evaluated only when the comparison fails, so passing cases don't pay
    // for the extra translation.
    EXPECT_EQ(Eval(*state, s.code), s.expected) << "translated:\n" << ShowTranslation(s.code);
    // front() is reached only when the expectation fails, which means the list has at least one
    // entry; it is never called on an empty list.
    EXPECT_TRUE(hook.messages.empty()) << hook.messages.front();
}

// The loops are built so that a wrong jump changes the result. WhileSkipsEven adds 1+3+5+7+9 = 25.
// In a `repeat` loop, `continue` must still go on to test `until`: RepeatContinueEvaluatesUntil
// counts n to 1, 2, 3 and stops there, while jumping back to the top would never end and falling
// through would set n to 100. Rows with locals declared after the `continue` matter because a Lua
// `goto` may not jump into the scope of a local. The last two rows keep `continue` usable as a
// name and leave strings and comments alone.
const TranslateCase kContinueSnippets[] = {
    {"WhileSkipsEven",
     "local s, i = 0, 0\n"
     "while i < 10 do\n"
     "  i = i + 1\n"
     "  if i % 2 == 0 then continue end\n"
     "  s = s + i\n"
     "end\n"
     "r = s",
     "25"},
    {"NumericFor",
     "local s = 0\n"
     "for i = 1, 10 do if i % 2 == 0 then continue end s = s + i end\n"
     "r = s",
     "25"},
    {"GenericForWithLocalsAfterContinue",
     "local out = {}\n"
     "for k, v in ipairs({'a', 'b', 'c', 'd'}) do\n"
     "  if k == 2 then continue end\n"
     "  local up = v:upper()\n"
     "  out[#out + 1] = up\n"
     "end\n"
     "r = table.concat(out)",
     "ACD"},
    {"NestedLoopsContinueInnermost",
     "local out = {}\n"
     "for i = 1, 3 do\n"
     "  for j = 1, 3 do\n"
     "    if j == 2 then continue end\n"
     "    out[#out + 1] = i .. j\n"
     "  end\n"
     "  if i == 2 then continue end\n"
     "  out[#out + 1] = '/'\n"
     "end\n"
     "r = table.concat(out, ',')",
     "11,13,/,21,23,31,33,/"},
    {"BreakNextToContinue",
     "local out = {}\n"
     "for i = 1, 10 do\n"
     "  if i == 3 then continue elseif i == 6 then break end\n"
     "  out[#out + 1] = i\n"
     "end\n"
     "r = table.concat(out, ',')",
     "1,2,4,5"},
    {"ContinueAsLastStatementAndInDoBlock",
     "local n = 0\n"
     "for i = 1, 5 do\n"
     "  do if i > 2 then continue end end\n"
     "  n = n + 1\n"
     "  continue\n"
     "end\n"
     "r = n",
     "2"},
    {"ReturnClosingTheLoopBody",
     "local function first_positive(t)\n"
     "  for _, v in ipairs(t) do\n"
     "    if v < 0 then continue end\n"
     "    return v\n"
     "  end\n"
     "end\n"
     "r = first_positive({-1, -2, 7, 8})",
     "7"},
    {"ContinueInFunctionWithItsOwnLoop",
     "local out = {}\n"
     "for i = 1, 2 do\n"
     "  local f = function()\n"
     "    local c = 0\n"
     "    for j = 1, 4 do if j == 2 then continue end c = c + j end\n"
     "    return c + i\n"
     "  end\n"
     "  out[#out + 1] = f()\n"
     "end\n"
     "r = table.concat(out, ',')",
     "9,10"},
    {"RepeatContinueEvaluatesUntil",
     "local n = 0\n"
     "repeat n = n + 1 if true then continue end n = 100 until n >= 3\n"
     "r = n",
     "3"},
    {"RepeatUntilReadsBodyLocalDeclaredBeforeContinue",
     "local n, out = 0, {}\n"
     "repeat\n"
     "  local m = n + 1\n"
     "  n = m\n"
     "  if m == 2 then continue end\n"
     "  out[#out + 1] = m\n"
     "until m >= 4\n"
     "r = table.concat(out, ',')",
     "1,3,4"},
    {"RepeatWithLocalsAfterContinue",
     "local i, s = 0, 0\n"
     "repeat\n"
     "  i = i + 1\n"
     "  if i % 2 == 0 then continue end\n"
     "  local sq = i * i\n"
     "  s = s + sq\n"
     "until i >= 5\n"
     "r = s",
     "35"},
    {"RepeatUntilReadsEarlyLocalWithLateLocal",
     "local n, out = 0, {}\n"
     "repeat\n"
     "  n = n + 1\n"
     "  local done = n >= 4\n"
     "  if n == 2 then continue end\n"
     "  local label = 'v' .. n\n"
     "  out[#out + 1] = label\n"
     "until done\n"
     "r = table.concat(out, ',')",
     "v1,v3,v4"},
    {"RepeatShadowedOuterNameStillVisible",
     // `until` reads the outer `x` (the body's `x` is declared after the continue, but under
     // another name here), so the wrapped body must not hide anything `until` needs.
     "local x = 0\n"
     "repeat\n"
     "  x = x + 1\n"
     "  if x == 1 then continue end\n"
     "  local y = x\n"
     "until x >= 3\n"
     "r = x",
     "3"},
    {"RepeatReturnClosingBody",
     "local function f()\n"
     "  local i = 0\n"
     "  repeat\n"
     "    i = i + 1\n"
     "    if i < 3 then continue end\n"
     "    return i\n"
     "  until false\n"
     "end\n"
     "r = f()",
     "3"},
    {"ClosuresPerIterationWithContinue",
     "local fs = {}\n"
     "for i = 1, 4 do\n"
     "  local v = i * 10\n"
     "  if i == 2 then continue end\n"
     "  fs[#fs + 1] = function() return v end\n"
     "end\n"
     "r = fs[1]() + fs[2]() + fs[3]()",
     "80"},
    {"ContinueIsStillAName",
     "local t = {continue = 1}\n"
     "t.continue = t.continue + 1\n"
     "local continue = t.continue\n"
     "r = continue",
     "2"},
    {"TextInStringsAndCommentsUntouched",
     "local s = \"continue & | ^^ << >>\" -- continue & x\n"
     "local l = [[\n"
     "continue a | b\n"
     "]]\n"
     "--[==[ continue a | b ]==]\n"
     "local e = \"\\\"continue\\\"\"\n"
     "r = s .. #l .. e",
     "continue & | ^^ << >>15\"continue\""},
};
// The generator turns each row's name into the test suffix, so names must be unique within the
// table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Continue, SnippetTest, ::testing::ValuesIn(kContinueSnippets),
                         [](const auto& info) { return std::string(info.param.name); });

// Operands are treated as unsigned 32-bit values: -1 & 0xFF is 255, -1 >> 28 is 15, and 1 << 32
// shifts everything out to 0. Precedence rows use numbers for which the other grouping gives
// another answer: 4 | 6 & 3 is 4 | 2 = 6, whereas (4 | 6) & 3 would be 2. From loosest to tightest
// the order is comparison, |, ^^, &, shifts, then Lua's own concatenation and arithmetic.
// Comparison therefore differs from C: 5 & 4 ~= 0 means (5 & 4) ~= 0. The setfenv row shows that
// the operators need nothing from the function's environment.
const TranslateCase kOperatorSnippets[] = {
    {"And", "r = 5 & 3", "1"},
    {"Or", "r = 5 | 3", "7"},
    {"Xor", "r = 5 ^^ 3", "6"},
    {"ShiftLeft", "r = 1 << 4", "16"},
    {"ShiftRight", "r = 256 >> 4", "16"},
    {"NegativeAsUnsigned", "r = -1 & 0xFF", "255"},
    {"LogicalShiftRight", "r = -1 >> 28", "15"},
    {"HighBit", "r = 1 << 31", "2147483648"},
    {"ShiftOut", "r = 1 << 32", "0"},
    {"AndBindsTighterThanOr", "r = 4 | 6 & 3", "6"},
    {"AndBindsTighterThanXor", "r = 6 ^^ 3 & 5", "7"},
    {"XorBindsTighterThanOr", "r = 1 | 1 ^^ 1", "1"},
    {"ShiftBindsTighterThanAnd", "r = 1 << 2 & 12", "4"},
    {"AdditionBindsTighterThanShift", "r = 1 + 1 << 2", "8"},
    {"PowerBindsTighter", "r = 2 ^ 3 | 1", "9"},
    {"UnaryMinusBindsTighter", "r = -2 ^ 2 | 0", "4294967292"},
    {"LengthBindsTighter", "r = #'abc' << 1", "6"},
    {"ConcatBindsTighter", "r = '1' .. '2' & 7", "4"},
    {"ComparisonBindsLooser", "r = 1 | 2 == 3", "true"},
    {"LessThanBindsLooser", "r = 3 & 1 < 2", "true"},
    {"NotEqualBindsLooser", "r = 5 & 4 ~= 0", "true"},
    {"AndOrKeywords", "r = false and 1 | 2 or 5", "5"},
    {"OrChain", "r = 1 | 2 | 4 | 8", "15"},
    {"ShiftsLeftAssociative", "r = 0xF0 >> 4 << 1", "30"},
    {"Parentheses", "r = (1 | 2) * 2", "6"},
    {"InArgumentsAndTables",
     "local t = {1 | 2, [4 & 4] = 'x'}\n"
     "r = math.max(t[1], 4 & 5) .. t[4]",
     "4x"},
    {"InMethodCallAndIndex", "local s = 'ab' r = s:rep(1 | 1) .. ({'p', 'q', 'z'})[1 | 2]", "abz"},
    {"NotWithComparison", "r = not (1 & 2 == 0)", "false"},
    {"MultiLineOperands",
     "r = 1 |\n"
     "  2 |\n"
     "  4",
     "7"},
    {"NoSpaces", "local a,b=12,10 r=a&b|1", "9"},
    {"InsideClosureWithForeignEnvironment",
     "local function f() return 6 & 3 end\n"
     "setfenv(f, {})\n"
     "r = f()",
     "2"},
    {"WithContinueTogether",
     "local s = 0\n"
     "for i = 0, 7 do\n"
     "  if i & 1 == 1 then continue end\n"
     "  s = s | (1 << i)\n"
     "end\n"
     "r = s",
     "85"},
};
// The prefix differs from the first table's because two instantiations of one suite need distinct
// prefixes.
INSTANTIATE_TEST_SUITE_P(Operators, SnippetTest, ::testing::ValuesIn(kOperatorSnippets),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- refused input ----------------------------------------------------------------------------

struct Refusal {
    const char* name;
    // May fail at any stage: in the translator, in Lua's own compiler, or while running, as
    // RuntimeErrorAfterTranslatedLines does.
    const char* code;
    const char* expected;  // substring of the error
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

// A refusal has to reach the caller twice with the same text: through the error argument and
// through the message hook.
TEST_P(RefusalTest, ReportsClearErrorWithLine) {
    HookRecorder hook;
    auto state = luaplus::State::Create();
    std::string error;
    // The leading "@" marks the chunk name as a file name and is dropped in messages, which is why
    // the expected texts start with "data/test.lua:".
    EXPECT_FALSE(state->RunString(GetParam().code, "@data/test.lua", &error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // Exactly one report per failure; a second one from another layer would fail here. It is an
    // ASSERT because the next line indexes the first entry.
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0], error);
}

const Refusal kRefusals[] = {
    {"UntilReadsLocalSkippedByContinue",
     "local n = 0\n"
     "repeat\n"
     "  n = n + 1\n"
     "  if n == 2 then continue end\n"
     "  local done = n > 3\n"
     "until done\n",
     "data/test.lua:4: 'continue' skips local 'done' (line 5) that 'until' reads"},
    {"ContinueOutsideLoop", "local x = 1\nif x then continue end\n",
     "data/test.lua:2: 'continue' not inside a loop"},
    {"ContinueInFunctionInsideLoop",
     "for i = 1, 2 do\n"
     "  local f = function() continue end\n"
     "end\n",
     "data/test.lua:2: 'continue' not inside a loop"},
    {"SyntaxErrorAfterTranslatedLine",
     "local a = 1 & 3\n"
     "local b = = 2\n",
     "data/test.lua:2:"},
    {"LuaSyntaxErrorAfterTranslatedLine",
     "local a = 1 & 3\n"
     "for i = 1, 2 do if i then continue end end\n"
     "local c = 3..2\n",
     "data/test.lua:3:"},
    {"RuntimeErrorAfterTranslatedLines",
     "local a = 1 & 3\n"
     "for i = 1, 2 do\n"
     "  if i then continue end\n"
     "end\n"
     "local b = nil\n"
     "b.x = a\n",
     "data/test.lua:6: attempt to index local 'b'"},
    {"BitOperandNotANumber", "local t = {}\nlocal x = t | 1\n", "data/test.lua:2:"},
    {"LoneTilde", "local x = 1\nlocal y = ~x\n", "data/test.lua:2:"},
};
INSTANTIATE_TEST_SUITE_P(Translate, RefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the rewriter itself ----------------------------------------------------------------------

size_t CountLines(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }

// Lua takes the line numbers in its errors from the translated text, so every newline must keep
// its position. The input mixes one "\r\n" ending with "\n" endings and splits an expression over
// two lines, where a rewriter could easily join or add lines.
TEST(Translate, KeepsEveryNewlineInPlace) {
    const char* code =
        "local a = 1 |\r\n"
        "  2\n"
        "while a < 10 do\n"
        "  a = a << 1\n"
        "  if a == 4 then\n"
        "    continue\n"
        "  end\n"
        "end\n";
    luaplus::TranslateResult tr = luaplus::Translate(code, "=t");
    ASSERT_TRUE(tr.ok) << tr.error;
    EXPECT_TRUE(tr.changed);
    std::string in(code);
    // Must hold before the loop below, which walks both texts with one line counter; with fewer
    // output lines its search would run off the end.
    ASSERT_EQ(CountLines(tr.text), CountLines(in));
    // Each line of the output starts where the corresponding input line's content started.
    size_t pin = 0, pout = 0;
    for (size_t line = 0; line < CountLines(in); ++line) {
        // Both texts have the same number of newlines and the loop runs once for each, so neither
        // search can come back with npos.
        size_t ein = in.find('\n', pin), eout = tr.text.find('\n', pout);
        std::string lin = in.substr(pin, ein - pin), lout = tr.text.substr(pout, eout - pout);
        // Only the sixth input line holds the word. Its replacement has to be on the sixth output
        // line, not merely somewhere in the text. The check matches just the start of the label,
        // so any suffix is accepted.
        if (lin.find("continue") != std::string::npos) {
            EXPECT_NE(lout.find("goto __continue"), std::string::npos) << lout;
        }
        // Step past the newline itself, so that the next piece begins with the first character of
        // the following line.
        pin = ein + 1;
        pout = eout + 1;
    }
}

// The operator characters and the word `continue` occur here only inside a string, a long string
// or not at all, so the parser has nothing to rewrite and must return the text byte for byte.
TEST(Translate, PlainLuaIsReturnedUnchanged) {
    const char* code =
        "-- a data file\n"
        "Panel = { Name = 'x', Pos = { 0.5, 0.25 }, Text = \"a & b | c\" }\n"
        "local s = [==[ continue ]==]\n";
    luaplus::TranslateResult tr = luaplus::Translate(code, "=t");
    EXPECT_TRUE(tr.ok);
    EXPECT_FALSE(tr.changed);
    EXPECT_EQ(tr.text, code);
    // The quick check is asked about text with no trigger in it. The source above does contain
    // triggers inside quotes, so it would not be a fair input for this expectation.
    EXPECT_FALSE(luaplus::MayNeedTranslation("Panel = { Name = 'x' }"));
}

TEST(Translate, AcceptsTheWholeLuaGrammar) {
    // Plain Lua touching every construct; the comment makes the translator parse it.
    const char* code =
        "-- continue & |\n"
        "local a, b = 0x1p4, .5 local c = 1e-3 + 3. + 0xA\n"
        "local s = 'q\\'' .. \"d\\\"\" .. '\\x41\\065\\z\n   x' .. '\\\n'\n"
        "local l = [==[ ]] ]=] ]==] .. [[x]] --[=[ long\ncomment ]=]\n"
        "local t = {1, 2; x = 3, [4] = 5, {6}, f = function(...) return ... end,}\n"
        "local u = {} ;;; local v = #t + -a ^ 2 - - b * not not c and 1 or 2\n"
        "function t.f2(x, ...) local n = select('#', ...) return n end\n"
        "function t.g:m(x) return self, x end\n"
        "local function rec(n) if n <= 0 then return 0 elseif n == 1 then return 1 else "
        "return rec(n - 1) end end\n"
        "local r1 = ('x'):rep(2) .. string.format('%d', 1) .. (t.f)(1)\n"
        "print 'str' print [[long]] print {1}\n"
        "t.g = {m = function() end} t.g:m 'x' t.g:m {y = 1} t.g.m()\n"
        "local f = function() return function() return 1 end end local one = f()()\n"
        "for i = 1, 10, 2 do if i > 5 then break end end\n"
        "for k, v in pairs(t) do local _ = k end\n"
        "while false do end repeat local z = 1 until z == 1\n"
        "do goto skip local dead = 1 ::skip:: end\n"
        "a, b = b, a t[1], t[2] = t[2], t[1]\n"
        "return\n";
    luaplus::TranslateResult tr = luaplus::Translate(code, "=grammar");
    ASSERT_TRUE(tr.ok) << tr.error;
    // The triggers sit only in the comment, so after a full parse nothing may be rewritten.
    EXPECT_FALSE(tr.changed);
    auto state = luaplus::State::Create();
    lua_State* L = state->GetCState();
    // Loads the original source, not the translator's output, to prove that the sample itself is
    // valid Lua. A failed load leaves its message on top of the stack, which is what lua_tostring
    // reads.
    ASSERT_EQ(luaL_loadbuffer(L, code, std::strlen(code), "=grammar"), LUA_OK)
        << lua_tostring(L, -1);
    // On success the top of the stack is the compiled chunk. It is dropped without being called,
    // so the sample only has to compile.
    lua_pop(L, 1);
}

TEST(Translate, BinaryChunksPassThroughAndAreRefusedByTheState) {
    // The length is given explicitly because the sixth byte is zero and a plain C string would
    // stop there. The trailing " & |" would tempt a translator that did not recognise the leading
    // escape byte of a binary chunk.
    std::string bin("\x1bLua\x52\x00 & |", 10);
    luaplus::TranslateResult tr = luaplus::Translate(bin, "=t");
    EXPECT_TRUE(tr.ok);
    EXPECT_EQ(tr.text, bin);
    HookRecorder hook;
    auto state = luaplus::State::Create();
    std::string error;
    // Passing translation is not acceptance: the state refuses the same bytes when asked to run
    // them.
    EXPECT_FALSE(state->RunBuffer(bin.data(), bin.size(), "=bin", &error));
    EXPECT_NE(error.find("binary"), std::string::npos) << error;
}

TEST(Translate, DeepNestingIsRefusedNotOverflowed) {
    // The parentheses are balanced, so depth is the only reason to refuse, and `1 & 2` gives the
    // translator something to rewrite at the innermost level.
    std::string code = "x = " + std::string(5000, '(') + "1 & 2" + std::string(5000, ')');
    luaplus::TranslateResult tr = luaplus::Translate(code, "=deep");
    EXPECT_FALSE(tr.ok);
    EXPECT_NE(tr.error.find("too many syntax levels"), std::string::npos) << tr.error;
}

TEST(Translate, UnfinishedLongStringReportsItsLine) {
    luaplus::TranslateResult tr = luaplus::Translate("x = 1 & 2\ny = [[\nabc", "@f.lua");
    EXPECT_FALSE(tr.ok);
    EXPECT_EQ(tr.error.rfind("f.lua:2: unfinished long string", 0), 0u) << tr.error;
}

// A leading "@" or "=" is removed and the rest used as it is. Any other name is taken as source
// text and quoted, cut at the first newline with "..." to show that more follows.
TEST(Translate, ChunkDisplayNames) {
    EXPECT_EQ(luaplus::ChunkDisplayName("@ui/panel.ui"), "ui/panel.ui");
    EXPECT_EQ(luaplus::ChunkDisplayName("=console"), "console");
    EXPECT_EQ(luaplus::ChunkDisplayName("x = 1"), "[string \"x = 1\"]");
    EXPECT_EQ(luaplus::ChunkDisplayName("x = 1\ny = 2"), "[string \"x = 1...\"]");
}

}  // namespace
