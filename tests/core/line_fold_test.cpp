// The one fold of the lines data tells itself, by origin for the program's whole run: a line an
// origin said in an earlier run is counted, not told again (its count said when it came twice,
// then tenfold); an origin's lines are bounded over the whole run; past the bound on origins the
// later ones fold together, told once; a file's readers and its scripts share one fold.
#include "core/line_fold.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data_limits.h"
#include "core/script_lines.h"
#include "core/scripthelper.h"
#include "platform/luaplus/run_account.h"
#include "platform/luaplus/run_prices.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

class LineFoldTest : public ::testing::Test {
protected:
    void SetUp() override { script::LineFold::ForgetAll(); }
    void TearDown() override { script::LineFold::ForgetAll(); }

    // Log lines other than a file's "loaded" line.
    static size_t Told() {
        size_t n = 0;
        for (const std::string& line : LogCapture::Lines())
            n += line.rfind("LUA Script loaded from", 0) != 0;
        return n;
    }
    // Log lines that are `text` exactly.
    static int Exactly(const std::string& text) {
        int n = 0;
        for (const std::string& line : LogCapture::Lines()) n += line == text;
        return n;
    }
    vt_test::TempFolder temp_{"linefold"};
};

// The same 200 lines, 1,000 runs: from a data file run again and again, from a reader reading a
// file again and again, and from a bare fold. Each line once, and its count at 2, 20 and 200.
TEST_F(LineFoldTest, ALineSaidAgainInALaterRunIsCountedNotToldAgain) {
    const std::string path = temp_.Path() + "/chatty.lua";
    ASSERT_TRUE(vt_test::WriteFile(path, "for i = 1, 200 do print('line ', i) end\n"));
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    const struct {
        const char* name;
        std::string origin;
        std::function<void()> run;
    } cases[] = {
        {"a data file's prints", path, [&] { ASSERT_TRUE(script::LoadScript(state.get(), path)); }},
        {"a reader's lines", "data/reader.lua",
         [] {
             script::DataFileScope scope("data/reader.lua");
             for (int i = 1; i <= 200; ++i)
                 script::DataFileScope::Say(MSG_SCRIPT, "line " + std::to_string(i));
         }},
        {"a script's lines", "ui/a.ui, widget W, event on_load",
         [] {
             const script::ScriptLines lines("ui/a.ui, widget W, event on_load");
             for (int i = 1; i <= 200; ++i) {
                 const std::string line = "line " + std::to_string(i);
                 script::ScriptLines::Say(MSG_SCRIPT, line.data(), line.size());
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log(LogCapture::Form::MessageOnly);
        for (int run = 0; run < 1000; ++run) {
            c.run();
            if (HasFatalFailure()) return;
        }
        for (int i : {1, 77, 200}) {
            const std::string line = "line " + std::to_string(i);
            EXPECT_EQ(Exactly(line), 1) << line;
            for (int times : {2, 20, 200})
                EXPECT_EQ(Exactly(c.origin + ": " + line + " (" + std::to_string(times) +
                                  " times in all)"),
                          1)
                    << line << " " << times;
        }
        EXPECT_EQ(Told(), 4u * 200u) << LogCapture::All().substr(0, 2000);
    }
}

// New lines in every run: an origin tells its first lines up to the bound over all its runs,
// then only counts, saying the count when it first grows and then tenfold.
TEST_F(LineFoldTest, AnOriginsLinesAreBoundedOverTheWholeRun) {
    LogCapture log(LogCapture::Form::MessageOnly);
    constexpr int kRuns = 1000, kLines = 10;
    for (int run = 1; run <= kRuns; ++run) {
        const script::ScriptLines lines("scripts/chain.lua");
        for (int i = 1; i <= kLines; ++i) {
            const std::string line = "run " + std::to_string(run) + " line " + std::to_string(i);
            script::ScriptLines::Say(MSG_SCRIPT, line.data(), line.size());
        }
    }
    const int told = int(limits::kToldLines);
    ASSERT_EQ(told % kLines, 0);
    const int last = told / kLines;
    EXPECT_EQ(Exactly("run " + std::to_string(last) + " line " + std::to_string(kLines)), 1);
    EXPECT_EQ(Exactly("run " + std::to_string(last + 1) + " line 1"), 0);
    const int untold = kRuns * kLines - told;
    std::vector<std::string> counts;
    for (int n : {kLines, 10 * kLines, 100 * kLines})
        counts.push_back("scripts/chain.lua: " + std::to_string(n) +
                         " more lines, not told one by one");
    for (const std::string& line : counts) EXPECT_EQ(Exactly(line), 1) << line;
    ASSERT_LT(untold, 1000 * kLines);  // tenfold again is past what the runs leave
    EXPECT_EQ(Told(), size_t(told) + counts.size()) << LogCapture::All().substr(0, 2000);
}

// Many origins, each telling one line: the first kFoldOrigins are remembered on their own; past
// them (told once) the later ones fold together, their lines still apart by origin, within one
// origin's bounds.
TEST_F(LineFoldTest, PastTheOriginsBoundLaterOriginsFoldTogetherToldOnce) {
    LogCapture log(LogCapture::Form::MessageOnly);
    const int origins = int(limits::kFoldOrigins) + 1000;
    for (int run = 0; run < 2; ++run)
        for (int o = 0; o < origins; ++o) {
            const script::ScriptLines lines("ui/screen" + std::to_string(o) +
                                            ".ui, widget W, event on_load");
            script::ScriptLines::Say(MSG_SCRIPT, "hello", 5);
        }
    const int told = int(limits::kFoldOrigins + limits::kToldLines);
    EXPECT_EQ(Exactly("hello"), told);
    EXPECT_EQ(LogCapture::Count("Lines of more than " + std::to_string(limits::kFoldOrigins) +
                                " files and scripts: the lines of later ones fold together"),
              1);
    // The origins told their line again in the second run: counted, and said with its count.
    EXPECT_TRUE(LogCapture::Has("ui/screen0.ui, widget W, event on_load: hello (2 times in all)"));
    // What the others could not tell is counted: 1, 10, 100, 1,000 of them.
    int more = 0;
    for (const std::string& line : LogCapture::Lines())
        more += line.find(" more lines, not told one by one") != std::string::npos;
    EXPECT_EQ(more, 4);
    EXPECT_LE(Told(), size_t(told) * 2 + 5) << LogCapture::All().substr(0, 2000);
}

// A file's readers and its scripts tell one fold: a line the reader told is not told again by
// the file's script.
TEST_F(LineFoldTest, AFilesReadersAndScriptsShareOneFold) {
    LogCapture log(LogCapture::Form::MessageOnly);
    {
        const script::DataFileScope scope("data/shared.lua");
        script::DataFileScope::Say(MSG_WARNING, "Missing Sprite x");
    }
    {
        const script::ScriptLines lines("data/shared.lua");
        script::ScriptLines::Say(MSG_WARNING, "Missing Sprite x", 16);
    }
    EXPECT_EQ(LogCapture::Lines(),
              (std::vector<std::string>{"Missing Sprite x",
                                        "data/shared.lua: Missing Sprite x (2 times in all)"}));
}

// The scripts of one file's widgets (each an origin of its own, "ui/many.ui, widget W7, event
// on_load") tell within the file's bounds together, whatever their number, and a line one widget
// tells another may still tell; another file's widgets have bounds of their own (before: 300
// widgets each told their own 64 KB, an 18 MB log).
TEST_F(LineFoldTest, AFilesWidgetsShareTheFilesBounds) {
    LogCapture log(LogCapture::Form::MessageOnly);
    const std::string line(200, 'x');
    for (int w = 0; w < 300; ++w) {
        const script::ScriptLines lines("ui/many.ui, widget W" + std::to_string(w) +
                                        ", event on_load");
        for (int i = 0; i < 1000; ++i) {
            const std::string text = line + std::to_string(i);
            script::ScriptLines::Say(MSG_SCRIPT, text.data(), text.size());
        }
    }
    long long told = 0, bytes = 0;
    for (const std::string& l : LogCapture::Lines())
        if (l.rfind(line, 0) == 0) {
            ++told;
            bytes += (long long)l.size();
        }
    EXPECT_LE(told, limits::kToldLines);
    EXPECT_LE(bytes, limits::kToldBytes);
    EXPECT_GT(bytes, limits::kToldBytes - 1024);
    // Each widget's first line was told by the first widget; the second widget's are its own.
    EXPECT_EQ(Exactly(line + "0"), 1);
    // Past the bound, the file's lines are counted, said in a few lines.
    EXPECT_LE(Told(), size_t(told) + 10) << LogCapture::All().substr(0, 2000);
    {
        const script::ScriptLines lines("ui/other.ui, widget W0, event on_load");
        script::ScriptLines::Say(MSG_SCRIPT, line.data(), line.size());
    }
    EXPECT_EQ(Exactly(line), 1);
}

// A line told is charged to the run that tells it, before it is written: its writing, a unit for
// every few of its bytes. A run that cannot pay still tells it (it may say why the run stopped),
// its account spent.
TEST_F(LineFoldTest, ALineToldIsChargedToItsRun) {
    LogCapture log(LogCapture::Form::MessageOnly);
    const std::string line(4000, 'y');
    const long long price = luaplus::kLogLineUnits + 4001 / luaplus::kLogBytesPerUnit;
    {
        const luaplus::AccountScope account(10 * price, -1);
        const script::ScriptLines lines("scripts/told.lua");
        for (int i = 0; i < 5; ++i) {
            const std::string text = line + std::to_string(i);
            script::ScriptLines::Say(MSG_SCRIPT, text.data(), text.size());
        }
        // A line counted, not told, costs no writing.
        script::ScriptLines::Say(MSG_SCRIPT, (line + "0").data(), line.size() + 1);
        EXPECT_EQ(account.Account()->UnitsLeft(), 5 * price);
    }
    EXPECT_EQ(Told(), 6u);  // and the count line
    {
        const luaplus::AccountScope account(price / 2, -1);
        const script::ScriptLines lines("scripts/poor.lua");
        script::ScriptLines::Say(MSG_SCRIPT, line.data(), line.size());
        EXPECT_LE(account.Account()->UnitsLeft(), 0);
    }
    EXPECT_EQ(Exactly(line), 1);
}

}  // namespace
