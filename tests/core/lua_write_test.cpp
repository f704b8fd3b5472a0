// WriteLua: the exact text format, values that read back unchanged, safe replacement.
#include "core/scripthelper.h"
#include "core/write_lua.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <cmath>
#include <string>

namespace {

using vt_test::LogCapture;

// The tests write a file with WriteLua, then compare its raw text or load it back through
// LoadScript. Reading back checks that the output is valid Lua and not merely the expected
// characters.
class WriteLuaTest : public ::testing::Test {
protected:
    // Loads `path` into a fresh state (kept in `state`) and returns the global `name`.
    script::LuaObject Load(const std::string& path, const std::string& name) {
        // Replaces the state from any earlier call, so objects obtained from that one must no
        // longer be used. The state is a member because the returned object refers into it.
        state = script::CreateLuaState();
        EXPECT_TRUE(script::LoadScript(state.get(), path));
        return script::GetGlobal(state.get(), name);
    }
    // Counts the entries whose names do not start with a dot, which leaves out the folder's own .
    // and .. entries. The tests use it to show that no temporary file remains.
    int FileCount() {
        int n = 0;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
        closedir(d);
        return n;
    }

    vt_test::TempFolder temp_{"writelua"};

    std::string dir = temp_.Path();
    std::unique_ptr<script::LuaState> state;
};

TEST_F(WriteLuaTest, WritesTheExactFormat) {
    std::string path = dir + "/panel.lua";
    {
        WriteLua w;
        ASSERT_TRUE(w.Open(path));
        w.BeginTable("Panel");
        w.WriteString("Name", "main");
        w.WriteInt("Count", -3);
        w.BeginTable("Child");
        w.WriteFloat("Alpha", 0.5f);
        w.WriteVec2("Pos", math::Vec2(0.5f, 0.25f));
        w.WriteVec4("Color", math::Vec4(1, 0, 0.125f, 1));
        // An empty name writes only the braces, making the table an unnamed element of Child.
        w.BeginTable("");
        // The argument chooses the ending: true writes a brace with a comma, for a table inside
        // another, and false ends a top-level table and adds a blank line.
        w.EndTable(true);
        w.EndTable(true);
        w.EndTable(false);
        EXPECT_TRUE(w.Close());
    }
    EXPECT_EQ(vt_test::ReadFile(path),
              "Panel = \n"
              "{ \n"
              "   Name = \"main\",\n"
              "   Count = -3,\n"
              "   Child = \n"
              "   { \n"
              "      Alpha = 0.500000,\n"
              "      Pos = { 0.500000, 0.250000 },\n"
              "      Color = { 1.000000, 0.000000, 0.125000, 1.000000 },\n"
              "      { \n"
              "      }, \n"
              "   }, \n"
              "}\n"
              "\n");
    script::LuaObject panel = Load(path, "Panel");
    EXPECT_EQ(script::GetInt(panel, "Count", 0), -3);
    // 0.125 survives the six printed decimals exactly, so == is enough.
    EXPECT_EQ(script::GetVec4(script::GetField(panel, "Child"), "Color", math::Vec4()).z, 0.125f);
}

TEST_F(WriteLuaTest, StringsAndNamesReadBackUnchanged) {
    // Covers quotes, backslashes, line breaks, control bytes, UTF-8, long-bracket marks and a long
    // string. The control literal is split before the 9 because \x1f9 would be read as a single
    // escape; its 12 bytes are 3 letters, 3 control bytes and 6 more characters.
    const std::string values[] = {
        "say \"hi\"",
        "C:\\games\\save\\",
        "two\nlines\r\n",
        std::string("ctl\x01\x7f\x1f"
                    "9 tab\t",
                    12),
        "\xc3\xa9t\xc3\xa9 \xe2\x82\xac",
        "]] ]==] --[[",
        std::string(5000, 'x') + "end",
    };
    // Apart from the first, none of these can stand as a bare Lua name: they hold spaces, quotes
    // or line breaks, start with a digit, or are the keyword end. The last looks like code and
    // must come back as a plain key.
    const std::string names[] = {"plain", "with space", "quote\"name",      "new\nline",
                                 "end",   "1st",        "x = os.exit(1) --"};
    std::string path = dir + "/round.lua";
    {
        // Close is not called here, so the writer's destructor has to finish the file before it is
        // loaded below.
        WriteLua w;
        ASSERT_TRUE(w.Open(path));
        w.BeginTable("Data");
        for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
            w.WriteString("v" + std::to_string(i), values[i]);
        for (const std::string& n : names) w.WriteString(n, n);
        w.WriteWString("wide", L"\u00e9\u20ac\U0001F600");
        w.EndTable(false);
        w.BeginTable("odd top name");
        w.WriteInt("n", 1);
        w.EndTable(false);
    }
    script::LuaObject data = Load(path, "Data");
    ASSERT_TRUE(data.IsTable());
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i)
        EXPECT_EQ(script::GetString(data, "v" + std::to_string(i), "<missing>"), values[i]) << i;
    for (const std::string& n : names) EXPECT_EQ(script::GetString(data, n, "<missing>"), n);
    // The three characters take 2, 3 and 4 bytes in UTF-8.
    EXPECT_EQ(script::GetString(data, "wide", ""), "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
    // Seven values, seven names and the wide string make 15, so no name was lost, merged or split
    // into extra entries.
    EXPECT_EQ(data.CountEntries(), 15u);
    EXPECT_EQ(script::GetInt(script::GetGlobal(state.get(), "odd top name"), "n", 0), 1);
}

TEST_F(WriteLuaTest, FloatsReadBackIncludingSpecialValues) {
    std::string path = dir + "/floats.lua";
    {
        WriteLua w;
        ASSERT_TRUE(w.Open(path));
        w.BeginTable("F");
        w.WriteFloat("big", 1e30f);
        w.WriteFloat("neg", -2.75f);
        // Lua has no literal for NaN or infinity: a bare nan or inf would be read as an undefined
        // global, leaving the field nil and the getter at its default 0.
        w.WriteFloat("nan", NAN);
        w.WriteFloat("inf", INFINITY);
        w.WriteFloat("ninf", -INFINITY);
        w.EndTable(false);
    }
    script::LuaObject f = Load(path, "F");
    EXPECT_EQ(script::GetFloat(f, "big", 0), 1e30f);
    EXPECT_EQ(script::GetFloat(f, "neg", 0), -2.75f);
    // NaN is unequal even to itself, so it needs isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(script::GetFloat(f, "nan", 0)));
    EXPECT_EQ(script::GetFloat(f, "inf", 0), INFINITY);
    EXPECT_EQ(script::GetFloat(f, "ninf", 0), -INFINITY);
}

TEST_F(WriteLuaTest, LevelNeverDropsBelowZero) {
    WriteLua w;
    ASSERT_TRUE(w.Open(dir + "/l.lua"));
    w.BeginTable("A");
    w.EndTable(false);
    // One EndTable more than BeginTable: the level stays at 0 and does not go to -1, so the indent
    // stays empty.
    w.EndTable(false);
    EXPECT_EQ(w.GetLevel(), 0);
    EXPECT_EQ(w.GetIndent(), "");
}

TEST_F(WriteLuaTest, FailedOpenHoldsUntilClose) {
    LogCapture log;
    WriteLua w;
    std::string bad = dir + "/no/such/dir/x.lua";
    EXPECT_FALSE(w.Open(bad));
    EXPECT_TRUE(log.Has("Unable to open WriteLua file at " + bad + "  [MSG_WARNING]"));
    w.WriteInt("x", 1);  // skipped
    // A failed Open still occupies the writer: another Open is refused, even for a valid path,
    // until Close is called.
    EXPECT_FALSE(w.Open(dir + "/ok.lua"));
    EXPECT_TRUE(log.Has("WriteLua file already open: unable to open at " + dir + "/ok.lua"));
    w.Close();
    EXPECT_TRUE(w.Open(dir + "/ok.lua"));
    EXPECT_TRUE(w.Close());
    // Only ok.lua exists: neither the failed Open nor the refused one created a file in the
    // folder.
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(WriteLuaTest, TargetIsReplacedOnlyWhenComplete) {
    std::string path = dir + "/save.lua";
    vt_test::WriteFile(path, "Old = 1\n");
    WriteLua w;
    ASSERT_TRUE(w.Open(path));
    w.BeginTable("New");
    w.WriteInt("x", 2);
    // The text goes to a temporary file and replaces the target on Close, so an interrupted save
    // leaves the old contents in place.
    EXPECT_EQ(vt_test::ReadFile(path), "Old = 1\n");  // untouched while writing
    w.EndTable(false);
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(vt_test::ReadFile(path), "New = \n{ \n   x = 2,\n}\n\n");
    EXPECT_EQ(FileCount(), 1);  // no temporary file left
}

TEST_F(WriteLuaTest, FailedCommitKeepsNothingHalfWritten) {
    std::string path = dir + "/target";
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // a folder cannot be replaced by the file
    LogCapture log;
    WriteLua w;
    // Open succeeds although the target is a folder; the conflict appears only when Close tries to
    // replace it.
    ASSERT_TRUE(w.Open(path));
    w.WriteInt("x", 1);
    EXPECT_FALSE(w.Close());
    EXPECT_TRUE(log.Has("Unable to write WriteLua file at " + path));
    // The temporary file is removed after the failed replacement, too.
    EXPECT_EQ(FileCount(), 1);  // the folder only
}

TEST_F(WriteLuaTest, PrintfAndPrintLineHaveNoLengthLimit) {
    std::string path = dir + "/p.lua";
    std::string longText(3000, 'y');
    {
        WriteLua w;
        ASSERT_TRUE(w.Open(path));
        w.BeginTable("P");
        // PrintLine adds the current indent and the line break itself, while Printf writes the
        // text as given, so the next call carries its own three spaces and \n.
        w.PrintLine("a = \"%s\",", longText.c_str());
        w.Printf("   b = %d,\n", 7);
        w.EndTable(false);
    }
    EXPECT_EQ(vt_test::ReadFile(path), "P = \n{ \n   a = \"" + longText + "\",\n   b = 7,\n}\n\n");
}

}  // namespace
