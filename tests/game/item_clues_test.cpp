// The "pc" mode's clues read from small files: rows kept, skipped and found in any case, and a
// file that does not run leaving the set empty with its message.
#include <gtest/gtest.h>

#include <string>

#include "game/modes/rooms/oxr_minigame_pc_data.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using vt_test::LogCapture;

// Gives each test a folder for its clue files and a log to search for the reader's message.
class ItemClues : public ::testing::Test {
protected:
    // The name is fixed, so a second Write in one test replaces the first file.
    std::string Write(const std::string& text) {
        const std::string path = dir_ / "ItemClues.lua";
        vt_test::WriteFile(path, text);
        return path;
    }
    vt_test::TempFolder dir_{"oxr_clues"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(ItemClues, RowsAreKeptByNameFirstOneCounts) {
    oxr::OXRMinigamePCData clues(Write(R"(ItemClues = {
        { Name = "item_apple", Clue_1 = "CLUE_APPLE_1", Clue_2 = "CLUE_APPLE_2", Clue_3 = "CLUE_APPLE_3", Clue_4 = "CLUE_APPLE_4" },
        "not a row",
        { Clue_1 = "nameless" },
        { Name = "", Clue_1 = "empty name" },
        { Name = "ITEM_APPLE", Clue_1 = "second apple" },
        { Name = "item_key", Clue_1 = "CLUE_KEY_1", Clue_2 = "CLUE_KEY_2" },
    })"));
    // Six entries leave two: the string and the two rows without a usable name are dropped, and
    // ITEM_APPLE differs from item_apple only in case, so the first row stays.
    EXPECT_EQ(clues.Count(), 2);
    const oxr::OXR_MINIGAME_PC_DATA* apple = clues.Find("Item_Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->Clue_1, "CLUE_APPLE_1");
    EXPECT_EQ(apple->Clue_3, "CLUE_APPLE_3");
    EXPECT_EQ(apple->Clue_4, "CLUE_APPLE_4");
    const oxr::OXR_MINIGAME_PC_DATA* key = clues.Find("item_key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Clue_2, "CLUE_KEY_2");
    // A row may give fewer than four clues and is still kept.
    EXPECT_EQ(key->Clue_3, "");
    EXPECT_EQ(clues.Find("item_pear"), nullptr);
}

TEST_F(ItemClues, AFileThatDoesNotRunLeavesNoClues) {
    // The broken text never closes its tables, so Lua refuses it before running anything.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", (dir_ / "nowhere.lua")},
        {"broken", Write("ItemClues = { { Name = 'item_apple' ")},
    };
    for (const auto& c : cases) {
        log_.Clear();
        oxr::OXRMinigamePCData clues(c.path);
        EXPECT_TRUE(clues.IsEmpty()) << c.what;
        EXPECT_TRUE(log_.Has("Unable to load PC files from file " + c.path + "!")) << c.what;
    }
    // A file without the table runs: no clues, no message.
    log_.Clear();
    // Write reuses the path of the broken case, and the check below searches for the message
    // without a path, so the log has to be emptied first.
    oxr::OXRMinigamePCData none(Write("Other = {}"));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(log_.Has("Unable to load PC files"));
}

}  // namespace
