// Lua 5.1 functions, string.pack/unpack and io.readall/writeall.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <filesystem>
#include "lua_test_util.h"
#include "platform/luaplus/luaplus.h"
#include "support/test_files.h"

namespace {

using luaplus_test::Eval;

// One row of a table: code is a Lua chunk that leaves its result in the global r, and expected is
// that result as text, so a comparison made in Lua reads "true". The name becomes part of the
// test's name.
struct Case {
    const char* name;
    const char* code;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Case's namespace.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LibraryTest : public ::testing::TestWithParam<Case> {};

// Each row gets a fresh state, so globals one row sets, such as x in the setfenv rows, cannot
// reach another.
TEST_P(LibraryTest, Evaluates) {
    auto state = luaplus::State::Create();
    EXPECT_EQ(Eval(*state, GetParam().code), GetParam().expected);
}

// Numbers are joined as text: getn gives 3 and 0, hence "30". math.mod takes the sign of the
// dividend, so -7 mod 3 is -1 and the row reads "1-1", where Lua's % would give 2.
const Case kCompat[] = {
    {"TableGetn", "r = table.getn({1, 2, 3, nil}) .. table.getn({})", "30"},
    {"TableGetnNeedsTable", "r = select(2, pcall(table.getn, 'x')):match('table expected')",
     "table expected"},
    {"MathMod", "r = math.mod(7, 3) .. math.mod(-7, 3)", "1-1"},
    {"StringGfind",
     "local out = {} for w in string.gfind('one two three', '%a+') do out[#out + 1] = w end\n"
     "r = table.concat(out, ',')",
     "one,two,three"},
    {"UnpackAndLoadstring", "r = select('#', unpack({1, 2, 3})) .. loadstring('return 4')()", "34"},
    {"GetfenvOfFunctionIsGlobals", "local function f() return x end r = getfenv(f) == _G", "true"},
    {"GetfenvOfCFunctionAndLevelZero", "r = tostring(getfenv(print) == _G and getfenv(0) == _G)",
     "true"},
    {"SetfenvChangesOnlyThatFunction",
     "x = 'global'\n"
     "local function f() return x end\n"
     "local function g() return x end\n"
     "setfenv(f, {x = 'own'})\n"
     "r = f() .. ',' .. g() .. ',' .. getfenv(f).x",
     "own,global,own"},
    {"SetfenvReturnsTheFunction", "local f = setfenv(function() return y end, {y = 5}) r = f()",
     "5"},
    {"SetfenvByLevel",
     "local function f() setfenv(1, {z = 'lvl', tostring = tostring}) return z end\n"
     "r = f()",
     "lvl"},
    {"GetfenvByLevel",
     "local function f() return getfenv(1) end\n"
     "local function g() return getfenv(2) end\n"
     "r = tostring(f() == _G and g() == _G)",
     "true"},
    {"SetfenvOnCFunctionFails", "r = select(2, pcall(setfenv, print, {}))",
     "'setfenv' cannot change environment of given object"},
};
// The generator's names must be unique within a table and hold only letters, digits and
// underscores, or GoogleTest rejects them. The prefix keeps the two tables apart.
INSTANTIATE_TEST_SUITE_P(Compat51, LibraryTest, ::testing::ValuesIn(kCompat),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields are packed without alignment. In RoundTrip the numbers take 26 bytes, z 4 with its
// terminator, s 6 (a four-byte length and "hi"), c4 4 and x 1: 41 in all. x yields no value, so
// t[12] is the next position, 42. Byte escapes are doubled so that Lua reads them; a real zero
// byte would end the C string early.
const Case kPack[] = {
    {"LittleEndianDefault", "r = string.pack('i', 1) == '\\1\\0\\0\\0'", "true"},
    {"BigEndian", "r = string.pack('>H', 0x1234) == '\\18\\52'", "true"},
    {"NegativeTwosComplement", "r = string.pack('<i', -1) == '\\255\\255\\255\\255'", "true"},
    {"RoundTrip",
     "local s = string.pack('<bBhHiIfdzsc4x', -128, 255, -2, 65535, -5, 4294967295, 0.25, 1.5,\n"
     "                      'abc', 'hi', 'ab')\n"
     "local t = {string.unpack('<bBhHiIfdzsc4x', s)}\n"
     "r = table.concat({t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10],\n"
     "                  #t[11], t[12], #s}, ',')",
     "-128,255,-2,65535,-5,4294967295,0.25,1.5,abc,hi,4,42,41"},
    {"BigEndianRoundTrip", "r = string.unpack('>i', string.pack('>i', -123456))", "-123456"},
    {"UnpackFromPosition", "local a, n = string.unpack('B', 'xyz', 2) r = a .. ',' .. n", "121,3"},
    {"PadsFixedStrings", "r = string.pack('c3', 'a') == 'a\\0\\0'", "true"},
    {"Overflow", "r = select(2, pcall(string.pack, 'B', 256)):match('integer overflow')",
     "integer overflow"},
    {"NotAnInteger",
     "r = select(2, pcall(string.pack, 'i', 1.5)):match('no integer representation')",
     "no integer representation"},
    {"TooShort", "r = select(2, pcall(string.unpack, 'i', 'abc')):match('too short')", "too short"},
    {"LengthPrefixBeyondData",
     "r = select(2, pcall(string.unpack, 's', '\\255\\255\\255\\127ab')):match('too short')",
     "too short"},
    {"UnfinishedZ", "r = select(2, pcall(string.unpack, 'z', 'abc')):match('unfinished')",
     "unfinished"},
    {"InvalidOption", "r = select(2, pcall(string.pack, 'q', 1)):match('invalid format')",
     "invalid format"},
    {"MissingSize", "r = select(2, pcall(string.pack, 'c', 'a')):match('missing size')",
     "missing size"},
    {"LongerThanSize", "r = select(2, pcall(string.pack, 'c1', 'ab')):match('longer')", "longer"},
    {"PositionOutOfString",
     "r = select(2, pcall(string.unpack, 'B', 'a', 3)):match('out of string')", "out of string"},
};
INSTANTIATE_TEST_SUITE_P(Pack, LibraryTest, ::testing::ValuesIn(kPack),
                         [](const auto& info) { return std::string(info.param.name); });

class FileLibTest : public ::testing::Test {
protected:
    // The path reaches Lua as a value, not spliced into the source, so no character in it needs
    // quoting.
    void SetUp() override {
        state = luaplus::State::Create();
        lua_State* L = state->GetCState();
        lua_pushstring(L, dir.c_str());
        lua_setglobal(L, "DIR");
    }
    // Counts subfolders as well as files, without descending into them, and leaves out names that
    // start with a dot.
    int CountFiles() {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string()[0] != '.') ++n;
        return n;
    }
    // Order matters: dir is initialised from temp_, and state, declared last, is destroyed before
    // the folder object.
    vt_test::TempFolder temp_{"luaplus"};
    std::string dir = temp_.Path();
    std::unique_ptr<luaplus::State> state;
};

// The zero byte and the \r\n would expose text handling or a stop at the first zero. The
// comparison is made in Lua, so only "true" has to come back.
TEST_F(FileLibTest, WriteAllThenReadAllRoundTripsBinaryData) {
    EXPECT_EQ(Eval(*state,
                   "local data = 'a\\0b\\r\\n' .. string.rep('x', 100000)\n"
                   "assert(io.writeall(DIR .. '/f.bin', data))\n"
                   "r = io.readall(DIR .. '/f.bin') == data"),
              "true");
    EXPECT_EQ(CountFiles(), 1);  // no temporary file left behind
}

TEST_F(FileLibTest, WriteAllReplacesExistingContent) {
    {
        // The inner scope closes the stream, so the old content is on disk before Lua replaces it.
        // Being longer than "new", it would leave a tail if the write did not truncate.
        std::ofstream out(dir + "/f.txt");
        out << "old content that is longer";
    }
    // Set explicitly so the check below does not depend on the umask; replacing the content must
    // keep these permissions.
    chmod((dir + "/f.txt").c_str(), 0640);
    EXPECT_EQ(Eval(*state, "r = io.writeall(DIR .. '/f.txt', 'new')"), "true");
    std::ifstream in(dir + "/f.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "new");
    struct stat st;
    // Fatal on failure, because st would be uninitialised below.
    ASSERT_EQ(stat((dir + "/f.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(CountFiles(), 1);
}

// The fourth argument of find turns patterns off, so the dot in missing.txt matches only a dot.
TEST_F(FileLibTest, FailuresReturnNilAndAMessage) {
    EXPECT_EQ(Eval(*state,
                   "local a, m1 = io.readall(DIR .. '/missing.txt')\n"
                   "local b, m2 = io.writeall(DIR .. '/no/such/dir.txt', 'x')\n"
                   "r = tostring(a) .. tostring(b) .. ' ' .. tostring(m1:find('missing.txt', 1, "
                   "true) ~= nil) .. tostring(m2:find('No such file', 1, true) ~= nil)"),
              "nilnil truetrue");
    // A failed write must not create the missing parent folder either, as "no" would be counted.
    EXPECT_EQ(CountFiles(), 0);
}

// Stock Lua has no continue statement, so the chunk compiles only if loadfile translates it. s
// goes from 0 to 1, then 1 | 3 gives 3. The source must still be '@' and the path, which is what
// error messages name.
TEST_F(FileLibTest, LoadfileTranslatesExtensions) {
    {
        std::ofstream out(dir + "/ext.lua");
        out << "local s = 0\nfor i = 1, 3 do\n  if i == 2 then continue end\n  s = s | i\nend\n"
               "return s, debug.getinfo(1, 'S').source\n";
    }
    EXPECT_EQ(Eval(*state,
                   "local s, src = loadfile(DIR .. '/ext.lua')()\n"
                   "r = s .. ' ' .. tostring(src == '@' .. DIR .. '/ext.lua')"),
              "3 true");
}

}  // namespace
