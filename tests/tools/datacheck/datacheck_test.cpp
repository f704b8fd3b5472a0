// The data check run as content makers run it: over a small clean data folder, and over copies
// of it with one fault each, which must come out as exactly the line that names the table, the
// row and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datacheck_run.h"
#include "support/test_files.h"

namespace {

using datacheck_run::DataCopy;
using datacheck_run::kCleanTables;
using datacheck_run::PrintedLines;
using datacheck_run::RunCheck;

// One row of the fault table: a single text replacement in one file of the clean folder, and what
// the check must then print. A new case needs only a new row, as the test loop treats all rows
// alike.
struct FaultCase {
    const char* what;
    // Path below the data folder, as DataCopy::Edit joins it to the copy's root.
    const char* file;
    // Matched as plain text, and only its first occurrence in the file is replaced, so it must be
    // long enough to hit the intended row. The closing quote counts too: Var1 = "hall" does not
    // match Var1 = "hall_search".
    const char* from;
    // May be empty, which deletes the matched text: the unreachable item case takes away the
    // Result that gives the coin.
    const char* to;
    // Every line the check prints before its count; with `prefix`, one line that begins so
    // (a file that cannot be read is named, and what depended on it follows).
    std::vector<std::string> expected;
    // When set, only expected[0] is compared, as the start of some printed line, and the other
    // lines are left open. This suits a load error, whose tail is the script engine's own message.
    // Left out of a row, it stays false and the whole output must match.
    bool prefix = false;
};

const std::vector<FaultCase>& FaultCases() {
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for the caller's loop.
    static const std::vector<FaultCase> cases = {
        {"action list",
         "infos/room.lua",
         "OnEnter = \"ENTER_HALL\"",
         "OnEnter = \"ENTER_HAL\"",
         {"infos/room.lua: hall: OnEnter: action ENTER_HAL is neither in infos/actions.lua nor "
          "a known command"}},
        {"command",
         "infos/actions.lua",
         "Action = \"TRIGGER_SOUND\"",
         "Action = \"PLAY_SOUND\"",
         {"infos/actions.lua: ENTER_HALL#1: Action: no command PLAY_SOUND"}},
        {"inline command",
         "infos/items.lua",
         "SET_TOOLTIP[MSG_CHEST|3]",
         "SAY[MSG_CHEST]",
         {"infos/items.lua: chest: OnUse: action SAY[MSG_CHEST] is neither in "
          "infos/actions.lua nor a known command"}},
        {"item",
         "infos/actions.lua",
         "Var1 = \"chest\"",
         "Var1 = \"chset\"",
         {"infos/actions.lua: LOOK#1: Var1: item chset is neither in infos/items.lua nor a "
          "layer of any room"}},
        {"item of a row",
         "infos/actions.lua",
         "ItemID = \"key\"",
         "ItemID = \"kye\"",
         {"infos/actions.lua: LOOK#2: ItemID: item kye is neither in infos/items.lua nor a "
          "layer of any room"}},
        {"room",
         "infos/actions.lua",
         "Var1 = \"hall\"",
         "Var1 = \"hal\"",
         {"infos/actions.lua: OPEN_DOOR#1: Var1: room hal is not in infos/room.lua"}},
        {"room script",
         "infos/room.lua",
         "rooms/hall.lua",
         "rooms/hal.lua",
         {"infos/room.lua: hall: File: room script rooms/hal.lua does not exist"},
         true},
        {"icon",
         "icons.lua",
         "\"ICON_key_lg\"",
         "\"ICON_kye_lg\"",
         {"infos/items.lua: key: IsInventory: icon ICON_key_lg is in no sprite set of the data "
          "folder"}},
        {"marker list",
         "infos/actions.lua",
         "Action = \"SET_TOOLTIP\", Var1 = \"SEARCH_DONE\"",
         "Action = \"START_MINIGAME\", Var1 = \"SEARCH_DONE\"",
         {"infos/actions.lua: SEARCH_DONE#1: Var1: minigame SEARCH_DONE is not in "
          "infos/minigames.lua"}},
        {"puzzle room reopening its puzzle",
         "infos/items.lua",
         "OnUse = \"SET_TOOLTIP[MSG_CHEST|3]\"",
         "OnUse = \"START_MINIGAME[hall_search]\"",
         {"infos/minigames.lua: hall_search: Room: layer chest of room hall is item chest, whose "
          "OnUse starts this minigame again"}},
        {"puzzle panel",
         "infos/minigames.lua",
         "Type = \"ho_normal\",",
         "Type = \"ho_normal\", UIType = \"ui_ho\", UIPanel = \"hall_panel\",",
         {"infos/minigames.lua: hall_search: UIPanel: panel ui/hall_panel.ui does not exist"}},
        {"layout",
         "infos/minigames.lua",
         "\"hall_layout\"",
         "\"hall_layot\"",
         {"infos/minigames.lua: hall_search: Layout: layout layouts/hall_layot.lua does not "
          "exist"}},
        {"sound name",
         "infos/actions.lua",
         "Var1 = \"ding\"",
         "Var1 = \"dong\"",
         {"infos/actions.lua: ENTER_HALL#1: Var1: sound dong is neither in sounds/soundbank.lua "
          "nor a file of the data folder"}},
        {"sound file",
         "infos/ambientsfx.lua",
         "sounds/hum.wav",
         "sounds/hm.wav",
         {"infos/ambientsfx.lua: hum: SFX: sound sounds/hm.wav is neither in "
          "sounds/soundbank.lua nor a file of the data folder"}},
        {"sound of an event",
         "infos/sounds.lua",
         "OnPickup = \"ding\"",
         "OnPickup = \"dnig\"",
         {"infos/sounds.lua: key_item: OnPickup: sound dnig is neither in sounds/soundbank.lua "
          "nor a file of the data folder"}},
        {"effect",
         "infos/combinations.lua",
         "PlayEffect = \"glint\"",
         "PlayEffect = \"glimt\"",
         {"infos/combinations.lua: key_chest: PlayEffect: effect glimt is not in "
          "infos/effects.lua"}},
        {"effect file",
         "infos/effects.lua",
         "effects/glint.p2d",
         "effects/glnt.p2d",
         {"infos/effects.lua: glint: File: effect file effects/glnt.p2d does not exist"}},
        {"minigame",
         "infos/actions.lua",
         "Var1 = \"hall_search\"",
         "Var1 = \"hall_serch\"",
         {"infos/actions.lua: SEARCH#1: Var1: minigame hall_serch is not in "
          "infos/minigames.lua"}},
        {"item list",
         "infos/minigames.lua",
         "ItemList = \"hall_list\"",
         "ItemList = \"hal_list\"",
         {"infos/minigames.lua: hall_search: ItemList: item list hal_list is not in "
          "infos/itemlist.lua"}},
        {"item of a search list",
         "infos/itemlist.lua",
         "Item = \"door\"",
         "Item = \"dor\"",
         {"infos/itemlist.lua: hall_list#1: Item: item dor is neither in infos/items.lua nor a "
          "layer of any room"}},
        {"group",
         "infos/itemlist.lua",
         "Item = \"keys\"",
         "Item = \"kyes\"",
         {"infos/itemlist.lua: hall_list#2: Item: group kyes is not in infos/groups.lua"}},
        {"hint",
         "infos/items.lua",
         "HintID = \"HINT_KEY\"",
         "HintID = \"HINT_KYE\"",
         {"infos/items.lua: key: HintID: hint HINT_KYE is not in infos/hints.lua"}},
        {"unreachable item",
         "infos/combinations.lua",
         "Result = \"coin\", ",
         "",
         {"infos/items.lua: coin: Name: no room holds it and no action, combination, recipe or "
          "minigame gives it"}},
        {"table that does not run",
         "infos/groups.lua",
         "Groups = {",
         "Groups = {{",
         {"infos/groups.lua: -: load: "},
         true},
    };
    return cases;
}

}  // namespace

TEST(DataCheck, TheCleanFolderHasNoFindings) {
    // With --types the clean folder must also pass the check of minigame types, which is off by
    // default.
    const auto clean = RunCheck({"--data", kCleanTables, "--types"});
    ASSERT_TRUE(clean.exited);
    EXPECT_EQ(clean.code, 0) << clean.out << clean.err;
    // Nothing at all is printed on success, not even a count of zero, so a stray blank line would
    // fail here too.
    EXPECT_EQ(clean.out, "");
}

// Runs the tool once for each row of FaultCases, and checks the exit code, the closing count and
// the findings in that order.
TEST(DataCheck, EachFaultIsOneLineNamingTableRowAndField) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row keeps the faults apart: with a shared one, the second case
        // would print the first case's finding as well.
        const DataCopy data(kCleanTables, "datacheck");
        // Edit returns false when the text to replace is not there. Stopping here tells a row that
        // no longer fits the clean folder from a check that missed a fault. An ASSERT leaves the
        // whole test, so the rows after it do not run.
        ASSERT_TRUE(data.Edit(c.file, c.from, c.to));
        const auto r = RunCheck({"--data", data.Path()});
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.code, 1);
        std::vector<std::string> lines = PrintedLines(r.out);
        // Guards the back() and pop_back() below, which are undefined on an empty vector.
        ASSERT_FALSE(lines.empty());
        // The last line counts the findings before it, so it is one less than the number of lines:
        // two lines end in "1 finding", three in "2 findings". This holds for prefix rows as well,
        // however many lines follow from the fault.
        EXPECT_EQ(lines.back(), std::to_string(lines.size() - 1) +
                                    (lines.size() == 2 ? " finding" : " findings"));
        // Drops the count, so that only findings are left to compare with the row's expected
        // lines.
        lines.pop_back();
        if (c.prefix) {
            // The named line may stand anywhere among the findings, since those that depend on the
            // unreadable file can come before or after it.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(c.expected[0], 0) == 0;
            })) << r.out;
        } else {
            // Compares whole lines, their number and their order, so a fault that sets off a
            // second finding fails its case.
            EXPECT_EQ(lines, c.expected) << r.out;
        }
    }
}

// A searched item without its own hint effect is a warning: it is printed, the check passes.
TEST(DataCheck, ASearchedItemWithoutHintEffectIsAWarning) {
    const DataCopy data(kCleanTables, "datacheck");
    ASSERT_TRUE(data.Edit("infos/items.lua", ", HintFX = \"glint\"", ""));
    const auto r = RunCheck({"--data", data.Path()});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.out;
    // The warning stands alone: warnings are not counted, so no closing "1 finding" line comes
    // after it.
    EXPECT_EQ(PrintedLines(r.out),
              (std::vector<std::string>{
                  "warning: infos/itemlist.lua: hall_list#1: Item: item door has no "
                  "HintFX: a hint shows the default sparkle"}));
}

TEST(DataCheck, TypesAreCheckedOnlyWhenAsked) {
    const DataCopy data(kCleanTables, "datacheck");
    ASSERT_TRUE(data.Edit("infos/minigames.lua", "Type = \"ho_normal\"", "Type = \"ho_nromal\""));
    const auto without = RunCheck({"--data", data.Path()});
    // The same misspelt type passes here, which shows that the finding below comes from the option
    // and not from the edit alone.
    EXPECT_EQ(without.code, 0) << without.out;
    const auto with = RunCheck({"--data", data.Path(), "--types"});
    EXPECT_EQ(with.code, 1);
    EXPECT_EQ(PrintedLines(with.out),
              (std::vector<std::string>{
                  "infos/minigames.lua: hall_search: Type: no minigame type ho_nromal is "
                  "registered",
                  "1 finding"}));
}

TEST(DataCheck, KnownFindingsAreToleratedAndOnesNoLongerFoundAreNamed) {
    const DataCopy data(kCleanTables, "datacheck");
    ASSERT_TRUE(data.Edit("infos/actions.lua", "Var1 = \"hall\"", "Var1 = \"hal\""));
    // Written exactly as the tool prints the finding for the edit above, because the known list
    // holds whole printed lines.
    const std::string found =
        "infos/actions.lua: OPEN_DOOR#1: Var1: room hal is not in "
        "infos/room.lua";
    // A finding this copy does not have, as its key row still names HINT_KEY. It stands for an
    // entry left in the list after its fault went away.
    const std::string gone =
        "infos/items.lua: key: HintID: hint HINT_OLD is not in "
        "infos/hints.lua";
    // Path() ends in /data inside the temporary folder, so the list lies beside the data and is
    // not itself part of what is checked.
    const std::string known = data.Path() + "/../known.txt";
    // One finding a line; the line starting with # is a remark and must not be reported as a
    // finding no longer found.
    ASSERT_TRUE(vt_test::WriteFile(known, "# tolerated\n" + found + "\n" + gone + "\n"));
    const auto r = RunCheck({"--data", data.Path(), "--known", known});
    ASSERT_TRUE(r.exited);
    // Neither a tolerated finding nor an outdated entry makes the check fail; both are only told.
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(PrintedLines(r.out),
              (std::vector<std::string>{"known: " + found,
                                        "no longer found (drop it from the list): " + gone}));

    // Any other finding still fails.
    ASSERT_TRUE(data.Edit("infos/actions.lua", "Var1 = \"ding\"", "Var1 = \"dong\""));
    // The second edit is made on top of the first, in the same copy and with the same list. The
    // room finding is still tolerated, so the exit code 1 comes from the sound alone.
    EXPECT_EQ(RunCheck({"--data", data.Path(), "--known", known}).code, 1);
}

TEST(DataCheck, ArgumentsItCannotUseAreRefused) {
    vt_test::TempFolder empty{"datacheck_empty"};
    // In turn: a folder without data, a known list that does not exist, an option the tool does
    // not have, and a folder given without --data. The vector type is spelt out because a
    // range-for cannot deduce it from nested braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--data", empty.Path()},
          std::vector<std::string>{"--data", kCleanTables, "--known", empty.Path() + "/none.txt"},
          std::vector<std::string>{"--colour"}, std::vector<std::string>{kCleanTables}}) {
        const auto r = RunCheck(args);
        ASSERT_TRUE(r.exited);
        // Code 2 keeps a wrong call apart from code 1, which means that the data was read and has
        // findings.
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("usage: datacheck"), std::string::npos);
    }
    // Help that was asked for is a success and goes to standard output, whereas the usage text
    // after a refused call goes to standard error.
    const auto help = RunCheck({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--data DIR"), std::string::npos);
}
