// Names that share a key: two different names of one hash (acorn_gull_dice and
// acorn_magnet_fadein, once a-z are folded) in a set the program keeps by that hash fail the
// check, one line a pair, wherever they meet: the rows of one file, sprites of two rows, the
// cursors of the folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hash.h"
#include "datacheck_run.h"
#include "support/test_files.h"

namespace {

using datacheck_run::DataCopy;
using datacheck_run::kCleanGame;
using datacheck_run::PrintedLines;
using datacheck_run::RunCheck;

TEST(DataCheckSharedKeys, TwoNamesOfOneKeyAreAFindingEachPair) {
    ASSERT_EQ(util::HashString("acorn_gull_dice", true),
              util::HashString("acorn_magnet_fadein", true));
    const DataCopy data(kCleanGame, "datacheck_keys");
    ASSERT_TRUE(vt_test::WriteFile(
        data.Path() + "/infos/story_data.lua",
        "STORY_DATA = {\n"
        "  { Name = 'acorn_gull_dice', Text = 'A' },\n"
        "  { Name = 'acorn_gull_dice', Text = 'a true repeat: no pair' },\n"
        "  { Name = 'ACORN_MAGNET_FADEIN', Text = 'B' },\n"
        "  { Name = 'Acorn_Magnet_FadeIn', Text = 'the same name in other letters' },\n"
        "}\n"));
    const std::string sprites = data.Path() + "/ui_img/sprites.lua";
    ASSERT_TRUE(vt_test::WriteFile(
        sprites, vt_test::ReadFile(sprites) +
                     "Sprites[#Sprites + 1] = { Name = 'acorn_magnet_fadein', ImageFile = "
                     "'ui_img/trophy.png', SpriteC = 1 }\n"
                     "Sprites[#Sprites + 1] = { Name = 'acorn_gull_dice', ImageFile = "
                     "'ui_img/trophy.png', SpriteC = 1 }\n"));
    for (const char* cursor : {"cursors/acorn_gull_dice.ani", "cursors/acorn_magnet_fadein.ani"})
        ASSERT_TRUE(vt_test::WriteFile(data.Path() + "/" + cursor, "RIFF"));

    const auto r = RunCheck({"--data", data.Path()});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_EQ(PrintedLines(r.out),
              (std::vector<std::string>{
                  "cursors/acorn_magnet_fadein.ani: acorn_magnet_fadein: cursor: shares its key "
                  "with acorn_gull_dice (cursors/acorn_gull_dice.ani); the first counts",
                  "infos/story_data.lua: ACORN_MAGNET_FADEIN: Name: shares its key with "
                  "acorn_gull_dice (row 1); the first counts",
                  "ui_img/sprites.lua: acorn_gull_dice: Name: shares its key with "
                  "acorn_magnet_fadein (row 14); the first counts",
                  "3 findings"}))
        << r.out;
}

}  // namespace
