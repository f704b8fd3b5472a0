// A data file that spins or grows, run by the data check as the game runs it: under the data-file
// budget the game refuses it, so the check ends, tells it in one line, and checks the other files
// as ever (a fault planted in the shop is still found, and nothing else is refused).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/test_files.h"

namespace {

using datacheck_run::DataCopy;
using datacheck_run::kCleanGame;
using datacheck_run::PrintedLines;
using datacheck_run::RunCheck;

struct Hostile {
    const char* what;
    const char* file;  // of the clean campaign; the body is added at its end (line 9 of a room)
    const char* body;
    std::string line;  // the one line that names the file
};

const std::string kRefused = " (the game refuses the file too: nothing of it is read)";

const std::vector<Hostile>& Hostiles() {
    static const std::vector<Hostile> cases = {
        {"a loop in a layout", "layouts/js_quay.lua", "while true do end",
         "layouts/js_quay.lua: -: -: refused: script ran too long" + kRefused},
        {"a loop in a room, which many checks read", "rooms/hill/hill.lua", "while true do end",
         "rooms/hill/hill.lua: -: -: refused: script ran too long" + kRefused},
        {"a table that grows", "rooms/hill/hill.lua",
         "local t, i = {}, 0 while true do i = i + 1 t[i] = { i } end",
         "rooms/hill/hill.lua: -: -: refused: script used too much memory" + kRefused},
        {"a string that grows", "rooms/hill/hill.lua",
         "local s = \"x\" while true do s = s .. s end",
         "rooms/hill/hill.lua: -: -: refused: script used too much memory" + kRefused},
        {"a deep recursion", "rooms/hill/hill.lua",
         "local function f(n) return 1 + f(n + 1) end f(1)",
         "rooms/hill/hill.lua: Layers: -: cannot be read: line 9: stack overflow"},
        {"a recursion that catches its own overflow at every depth", "rooms/hill/hill.lua",
         "local function f() pcall(f) pcall(f) end f()",
         "rooms/hill/hill.lua: -: -: refused: script ran too long" + kRefused},
        {"a loop in a table the framework reads itself", "infos/items.lua", "while true do end",
         "infos/items.lua: -: -: refused: script ran too long" + kRefused},
    };
    return cases;
}

TEST(DataCheckHostile, AFileThatSpinsOrGrowsIsToldInOneLineAndTheRestIsChecked) {
    const std::string shop_fault =
        "infos/shop.lua: rm000_clock_001: Type: no category clocks: never offered";
    for (const Hostile& h : Hostiles()) {
        SCOPED_TRACE(h.what);
        const DataCopy data(kCleanGame, "datacheck_hostile");
        const std::string file = data.Path() + "/" + h.file;
        ASSERT_TRUE(vt_test::WriteFile(file, vt_test::ReadFile(file) + h.body + "\n"));
        ASSERT_TRUE(data.Edit("infos/shop.lua", "Type = \"clock\"", "Type = \"clocks\""));
        const auto r = RunCheck({"--data", data.Path()});
        ASSERT_TRUE(r.exited) << "the check did not end";
        EXPECT_EQ(r.code, 1) << r.out;
        const std::vector<std::string> lines = PrintedLines(r.out);
        const std::string own = std::string(h.file) + ": ";
        std::vector<std::string> told;
        for (const std::string& line : lines)
            if (line.rfind(own, 0) == 0 || line.find("refused") != std::string::npos)
                told.push_back(line);
        EXPECT_EQ(told, std::vector<std::string>{h.line}) << r.out;
        EXPECT_NE(std::find(lines.begin(), lines.end(), shop_fault), lines.end()) << r.out;
    }
}

}  // namespace
