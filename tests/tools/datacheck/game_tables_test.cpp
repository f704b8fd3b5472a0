// The data check over the game's tables: a small clean campaign (fifteen places, every mode, the
// story to level 89) and copies of it with one fault each, each printed as exactly its lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

using datacheck_run::DataCopy;
using datacheck_run::kCleanGame;
using datacheck_run::PrintedLines;
using datacheck_run::RunCheck;

struct Fault {
    const char* what;
    const char* file;
    const char* from;
    const char* to;
    std::vector<std::string> lines;  // everything printed, the count line included
};

const std::string kLevels = "infos/minigames.lua: ";

const std::vector<Fault>& Faults() {
    static const std::vector<Fault> faults = {
        {"a sixteenth place",
         "infos/map.lua",
         "for i = 1, 15 do",
         "for i = 1, 16 do",
         {"infos/map.lua: Place16: -: location 15: the map and the save keep at most 15 places",
          "1 finding"}},
        {"a mode that does not exist",
         "infos/minigames.lua",
         "Type = \"js\"",
         "Type = \"jz\"",
         {kLevels + "Place1/1: Type: no mode jz", "1 finding"}},
        {"a gap in the story and a level past its end",
         "infos/minigames.lua",
         "UnlockLevel = 3,",
         "UnlockLevel = 90,",
         {kLevels +
              "Minigames: UnlockLevel: no level opens at story level 3: 86 levels above it and "
              "the final scene are never reached",
          kLevels + "Place1/3: UnlockLevel: 90: never reached, the story ends after level 89",
          "2 findings"}},
        {"two rows in one slot",
         "infos/minigames.lua",
         "Location = \"Place4\", Slot = 0",
         "Location = \"Place2\", Slot = 0",
         {kLevels +
              "Minigames: UnlockLevel: no level opens at story level 7: 82 levels above it and "
              "the final scene are never reached",
          kLevels + "Place2/0: Slot: hill_rm is never played: hill_nh holds this slot",
          "2 findings"}},
        {"two stars faster than three",
         "infos/minigames.lua",
         "UnlockLevel = 0, Gold = 60, Silver = 120",
         "UnlockLevel = 0, Gold = 60, Silver = 30",
         {kLevels + "Place1/0: Silver: 30 is below Gold 60", "1 finding"}},
        {"a difference without its picture",
         "levels/df_quay.lua",
         "diff_01.png",
         "diff_09.png",
         {"levels/df_quay.lua: diff_1: Image: no picture findifference/df_quay/diff_09.png",
          "1 finding"}},
        {"a jigsaw with fewer start points than pieces",
         "layouts/js_quay.lua",
         "   { x = 0.2, y = 0.5, Rot = 0 },\n",
         "",
         {kLevels + "Place1/1: Data: layouts/js_quay.lua has 1 points for 2 pieces", "1 finding"}},
        {"a jigsaw start point on the picture",
         "layouts/js_quay.lua",
         "{ x = 0.2, y = 0.5, Rot = 0 }",
         "{ x = 0.1, y = 0.14, Rot = 0 }",
         {"layouts/js_quay.lua: Layout: points: #2 put a piece on the picture's cells (100..117 x "
          "100..116): it hides where the pieces go",
          "1 finding"}},
        {"a jigsaw start point at the bottom edge",
         "layouts/js_quay.lua",
         "{ x = 0.2, y = 0.5, Rot = 0 }",
         "{ x = 0.2, y = 0.995, Rot = 0 }",
         {"layouts/js_quay.lua: Layout: points: #2 put a piece partly off the screen or above the "
          "top a carried piece keeps below: it jumps when taken",
          "1 finding"}},
        {"two jigsaw start points whose pieces would lie over each other",
         "layouts/js_quay.lua",
         "{ x = 0.2, y = 0.5, Rot = 0 }",
         "{ x = 0.11, y = 0.5, Rot = 0 }",
         {"layouts/js_quay.lua: Layout: points: #1 and #2 put pieces over each other: the one "
          "below starts hidden",
          "1 finding"}},
        {"a jigsaw start point under the top band",
         "layouts/js_quay.lua",
         "{ x = 0.2, y = 0.5, Rot = 0 }",
         "{ x = 0.2, y = 0.096, Rot = 0 }",
         {"layouts/js_quay.lua: Layout: points: #2 put a piece partly under the screen's hud_band",
          "1 finding"}},
        {"a counterfeit round without its record",
         "infos/minigames.lua",
         "UnlockLevel = 2, Gold = 60, Silver = 120, Var1 = 1",
         "UnlockLevel = 2, Gold = 60, Silver = 120, Var1 = 2",
         {kLevels +
              "Place1/2: Var1: round 2 has no record cf_quay_2 in infos/counterfeit_data.lua: it "
              "cannot be won",
          "1 finding"}},
        {"an odd-one round with no genuine picture",
         "infos/counterfeit_data.lua",
         ", cf_item_3 = \"counterfeit/a.png\", cf_item_4 = \"counterfeit/a.png\"",
         "",
         {"infos/counterfeit_data.lua: cf001_1: cf_item_1: neither of the first two pictures "
          "recurs as the genuine one beside one counterfeit: the round cannot be won",
          "1 finding"}},
        {"a room mode without its room",
         "infos/room.lua",
         "\"hill_pc\", ",
         "\"hill_pq\", ",
         {kLevels + "Place2/2: Data: no room hill_pc in infos/room.lua: back to the map",
          "1 finding"}},
        {"a character asking for more than the room holds",
         "infos/minigames.lua",
         "UnlockLevel = 5, Gold = 60, Silver = 120, Var1 = 2",
         "UnlockLevel = 5, Gold = 60, Silver = 120, Var1 = 3",
         {kLevels +
              "Place2/1: Var1: 3 asked for, the room holds 2 of the set ho_hill: it cannot be won",
          "1 finding"}},
        {"more customers than things to ask for",
         "infos/minigames.lua",
         "UnlockLevel = 7, Gold = 60, Silver = 120, Var1 = 2",
         "UnlockLevel = 7, Gold = 60, Silver = 120, Var1 = 5",
         {kLevels + "Place4/0: Var1: 5 customers, 4 things to ask for: the game draws for ever",
          "1 finding"}},
        {"no fan for the first customer at location 3",
         "infos/items.lua",
         "{ Name = \"item_fan\",",
         "{ Name = \"item_fin\",",
         {"infos/items.lua: item_fin: IsInventory: icon ICON_item_fin_lg is in no sprite set of "
          "the data folder",
          "infos/items.lua: item_fin: IsInventory: icon ICON_item_fin_sm is in no sprite set of "
          "the data folder",
          "infos/items.lua: item_fin: Name: no room holds it and no action, combination, "
          "recipe or minigame gives it",
          "warning: " + kLevels + "Place2/0: Var1: 3: the counter shows it while 2 are to find",
          kLevels + "Place4/0: Data: the first customer at location 3 asks for a thing named with "
                    "'fan': there is none",
          "4 findings"}},
        {"a character's words missing in one language",
         "localization/german.txt",
         "Desc_Set_hill_ho = Find %PARAM% pots and cups.\n",
         "",
         {kLevels +
              "Place2/1: Data: no text Desc_Set_hill_ho in german: the character asks for nothing",
          "1 finding"}},
        {"a clue's text missing",
         "localization/english.txt",
         "CLUE_cup_2 = It holds hot tea.\n",
         "",
         {"infos/itemclues.lua: item_cup: Clue_2: no text CLUE_cup_2 in english: the clue shows "
          "its key",
          "1 finding"}},
        {"a list search's item list misspelt",
         "infos/minigames.lua",
         "BlackList = \"nh_hill\"",
         "BlackList = \"nh_hil\"",
         {kLevels + "Place2/0: BlackList: no item list nh_hil in infos/itemlist.lua",
          "warning: " + kLevels + "Place2/0: Var1: 3: the counter shows it while 4 are to find",
          "1 finding"}},
        {"a shop item of no category",
         "infos/shop.lua",
         "Type = \"clock\"",
         "Type = \"clocks\"",
         {"infos/shop.lua: rm000_clock_001: Type: no category clocks: never offered", "1 finding"}},
        {"a trophy on no shelf layer",
         "infos/trophies.lua",
         "Image = \"trophy_1\"",
         "Image = \"trophy_2\"",
         {}},
    };
    return faults;
}

}  // namespace

TEST(DataCheckGame, TheCleanCampaignHasNoFindings) {
    const auto r = RunCheck({"--data", kCleanGame});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(DataCheckGame, EachFaultIsPrintedAsItsLines) {
    for (const Fault& f : Faults()) {
        SCOPED_TRACE(f.what);
        const DataCopy data(kCleanGame, "datacheck_game");
        ASSERT_TRUE(data.Edit(f.file, f.from, f.to));
        const auto r = RunCheck({"--data", data.Path()});
        ASSERT_TRUE(r.exited);
        if (f.lines.empty()) {  // one line per trophy: the first names the fault
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(PrintedLines(r.out).front(),
                      "infos/trophies.lua: trophy1: Image: no layer trophy_2 in "
                      "trophies/trophies.lua");
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_EQ(PrintedLines(r.out), f.lines) << r.out;
    }
}

// A data file is run as the game runs one, with what data may use, and reaches nothing past
// itself: a file opened to be written is not (there is no io) and the rest of the file is read as
// before; a file past the data is not run; a command is refused as the game refuses it, the
// file told in one line ahead of what its loss causes.
TEST(DataCheckGame, ADataFileReachesNothingPastItself) {
    struct Reach {
        const char* what;
        std::string code;  // added at the end of infos/map.lua
        std::string told;  // the first line printed; empty: nothing is
    };
    const vt_test::TempFolder outside("datacheck_outside");
    const std::string written = outside.Path() + "/written", ran = outside.Path() + "/ran",
                      other = outside.Path() + "/other.lua";
    ASSERT_TRUE(vt_test::WriteFile(other, "Map = nil\n"));
    const std::vector<Reach> reaches = {
        {"a file written", "pcall(function() io.open(\"" + written + "\", \"w\"):write(\"x\") end)",
         ""},
        {"a file past the data run", "pcall(function() dofile(\"" + other + "\") end)", ""},
        {"a command run", "pcall(function() os.execute(\"touch " + ran + "\") end)",
         "infos/map.lua: -: -: refused: os.execute is not available to data files (the game "
         "refuses the file too: nothing of it is read)"},
    };
    for (const Reach& reach : reaches) {
        SCOPED_TRACE(reach.what);
        const DataCopy data(kCleanGame, "datacheck_game");
        const std::string map = data.Path() + "/infos/map.lua";
        ASSERT_TRUE(vt_test::WriteFile(map, vt_test::ReadFile(map) + reach.code + "\n"));
        const auto r = RunCheck({"--data", data.Path()});
        ASSERT_TRUE(r.exited);
        if (reach.told.empty()) {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_EQ(r.out, "");
        } else {
            EXPECT_EQ(r.code, 1) << r.out;
            const std::vector<std::string> lines = PrintedLines(r.out);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), reach.told) << r.out;
        }
        EXPECT_FALSE(fs::exists(written));
        EXPECT_FALSE(fs::exists(ran));
    }
}

// Too few trophies for the campaign's length is worth a look but plays: a warning.
TEST(DataCheckGame, FewTrophiesAreAWarning) {
    const DataCopy data(kCleanGame, "datacheck_game");
    ASSERT_TRUE(data.Edit("infos/trophies.lua", "for i = 1, 30 do", "for i = 1, 20 do"));
    const auto r = RunCheck({"--data", data.Path()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(
        PrintedLines(r.out),
        (std::vector<std::string>{"warning: infos/trophies.lua: Trophies: -: the last trophy comes "
                                  "at story level 60: none in the campaign's last 29 levels"}));
}

// A trophy stands on a board of its case whichever item of the case is bought: the shelf's boards
// by item (RestsOn), one trophy on both items' boards, then moved so that its base lies partly
// past the narrower item's board, then into the air.
TEST(DataCheckGame, ATrophyStandsOnEveryItemOfItsCase) {
    const DataCopy data(kCleanGame, "datacheck_game");
    ASSERT_TRUE(vt_test::WritePng(data.Path() + "/trophies/trophy_1.png", datacheck_run::Disc()));
    // the disc's foot: 23 pixels right of the picture's left, 43 rows below its top; its base
    // (that row and the two above) 14 pixels either side
    auto shelf = [&](int x, int y) {
        return vt_test::WriteFile(
            data.Path() + "/trophies/trophies.lua",
            "Layers = {\n   { Name = \"trophy_1\", Image = \"trophy_1.png\", X = " +
                std::to_string(x - 23) + ", Y = " + std::to_string(y - 43) +
                ", ImageWidth = 64, ImageHeight = 64 },\n}\nRestsOn = {\n"
                "   { Case = \"centercase\", Item = 0, X0 = 100, X1 = 300, Y0 = 200, Y1 = 208 },\n"
                "   { Case = \"centercase\", Item = 1, X0 = 150, X1 = 250, Y0 = 200, Y1 = 208 "
                "},\n}\n");
    };
    ASSERT_TRUE(shelf(200, 200));
    EXPECT_EQ(PrintedLines(RunCheck({"--data", data.Path()}).out), std::vector<std::string>{});
    ASSERT_TRUE(shelf(245, 200));
    const auto r = RunCheck({"--data", data.Path()});
    EXPECT_EQ(r.code, 1);
    const std::vector<std::string> lines = PrintedLines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0].rfind("trophies/trophies.lua: trophy_1: -: with the centercase item 1: its "
                             "base (x ",
                             0),
              0u)
        << lines[0];
    EXPECT_NE(lines[0].find("lies partly past a board's end"), std::string::npos) << lines[0];
    ASSERT_TRUE(shelf(500, 200));
    EXPECT_EQ(PrintedLines(RunCheck({"--data", data.Path()}).out),
              (std::vector<std::string>{"trophies/trophies.lua: trophy_1: -: its foot (500, 200) "
                                        "rests on no board of a case: it stands in the air",
                                        "1 finding"}));
}

// The things to find are counted by the find-the-things mode's own rule, "item" in the layer's
// name as written: Item_cup keeps its record (records are found whatever the case) but the mode
// does not send the player after it, so the counter's 3 is one more than there are.
TEST(DataCheckGame, ThingsToFindAreCountedAsTheModeFindsThem) {
    const DataCopy data(kCleanGame, "datacheck_game");
    ASSERT_TRUE(data.Edit("rooms/hill/hill.lua", "{ Name = \"item_cup\"", "{ Name = \"Item_cup\""));
    const auto r = RunCheck({"--data", data.Path()});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(PrintedLines(r.out),
              (std::vector<std::string>{"warning: " + kLevels +
                                        "Place2/0: Var1: 3: the counter shows it while 2 are to "
                                        "find"}));
}

// With the game's sound bank and music: every sound the game plays is found, and one the bank
// lacks is named (a wrong click would be silent).
TEST(DataCheckGame, EverySoundTheGamePlaysIsInTheBank) {
    const DataCopy data(kCleanGame, "datacheck_game");
    for (const char* dir : {"sounds", "music"})
        fs::copy(std::string(VT_SOURCE_DIR) + "/data/" + dir, data.Path() + "/" + dir,
                 fs::copy_options::recursive);
    EXPECT_EQ(RunCheck({"--data", data.Path()}).out, "");

    ASSERT_TRUE(data.Edit("sounds/soundbank.lua", "{ Name = \"negative_click\"",
                          "{ Name = \"negative_clack\""));
    fs::remove(data.Path() + "/music/theme_level9.ogg");
    const auto r = RunCheck({"--data", data.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(PrintedLines(r.out),
              (std::vector<std::string>{
                  "music: theme_level9: -: no file music/theme_level9.ogg: the theme is silent",
                  "sounds/soundbank.lua: negative_click: Name: no entry: the game plays nothing "
                  "for it",
                  "2 findings"}));
}
