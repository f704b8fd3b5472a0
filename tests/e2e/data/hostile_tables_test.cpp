// Hostile data tables through the engine's own readers in the running game: a list whose rows
// stand at 1, 2, 4 ... 2^29 (Lua reports its length as 2^29), a list past its reader's limit,
// values of the wrong type or range and a 16 MB name. Each file is read at once and told in a
// few lines naming the file, the row and the field; none fills the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "application/boot_loader.h"
#include "application/game_application.h"
#include "application/game_script.h"
#include "core/data_limits.h"
#include "core/data_run.h"
#include "core/scripthelper.h"
#include "core/vfs.h"
#include "game/states/oxr_credits_state.h"
#include "gameflow/ui_popup.h"
#include "hom/layout/hom_layout.h"
#include "minigames/base/hom_difficulty.h"
#include "render/text/font_manager.h"
#include "render/text/swear.h"
#include "support/shell_harness.h"
#include "support/test_files.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_context.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace fs = std::filesystem;

namespace {

using harness::GameRun;
using harness::ShellEnvironment;

// A list whose rows stand at 1, 2, 4 ... 2^29, set from the top down so that every row lies in
// the table's hash part: Lua reports its length as 2^29, and the file runs in microseconds.
std::string Sparse(const std::string& row) {
    return "(function() local t = {} for k = 29, 0, -1 do t[2^k] = " + row + " end return t end)()";
}

// A list of `n` rows.
std::string Dense(const std::string& row, int n) {
    return "(function() local t = {} for i = 1, " + std::to_string(n) + " do t[i] = " + row +
           " end return t end)()";
}

// What a hostile file may write to the log: a few lines, a few kilobytes.
constexpr size_t kFewLines = 12;
constexpr long long kFewBytes = 64 * 1024;

struct Case {
    std::string name;
    std::vector<std::pair<std::string, std::string>> files;  // path in the data folder, text
    std::function<bool()> read;                              // false: the reader went wrong
    // Each text and the number of lines that must hold it (the file, row and field told).
    std::vector<std::pair<std::string, int>> told;
};

class HostileTables : public ::testing::Test {
protected:
    void SetUp() override {
        env_.CopyBuiltData();
        ASSERT_TRUE(run_.Start());
        // The files written below stand in for the archive's.
        vfs::FileSystem::GetInstance().SetLooseFilesFirst(true);
    }
    void TearDown() override { vfs::FileSystem::GetInstance().SetLooseFilesFirst(false); }

    void Put(const std::string& file, const std::string& text) {
        const fs::path path = fs::path(env_.DataFolder()) / file;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(vt_test::WriteFile(path.string(), text));
    }

    // Writes each case's files, reads them, and checks what the log got.
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            for (const auto& [file, text] : c.files) Put(file, text);
            const size_t before = env_.LogLines().size();
            const auto bytes = fs::file_size(env_.LogPath());
            {
                // Read as the program reads them: while it loads.
                const script::LoadingScope loading;
                EXPECT_TRUE(c.read());
            }
            const std::vector<std::string> lines(env_.LogLines().begin() + long(before),
                                                 env_.LogLines().end());
            std::string all;
            for (const std::string& line : lines) all += line.substr(0, 300) + "\n";
            for (const auto& [text, times] : c.told) {
                int n = 0;
                for (const std::string& line : lines) n += line.find(text) != std::string::npos;
                EXPECT_EQ(n, times) << text << "\n" << all;
            }
            EXPECT_LE(lines.size(), kFewLines) << all;
            EXPECT_LT((long long)(fs::file_size(env_.LogPath()) - bytes), kFewBytes) << all;
        }
    }

    ShellEnvironment env_;
    GameRun run_{env_};
};

TEST(HostileTableFixture, TheSparseListReportsALengthOfTwoToTheTwentyNinth) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    ASSERT_TRUE(state->RunString("t = " + Sparse("true") + "\nn = #t\n"));
    EXPECT_EQ(script::GetGlobal(state.get(), "n").GetNumber(), double(1 << 29));
}

TEST_F(HostileTables, FontTablesAndBitmapFonts) {
    const std::string font = "{ Name = 'HostileFont', Face = 'DejaVu Sans', Height = 20 }";
    auto reset = [] {
        script::ResetFonts("fonts/hostile.lua", "");
        return FontManager::GetInstance().Find("HostileFont") != nullptr;
    };
    // A font of a name already loaded is not read again: each reading has a name of its own.
    int fonts = 0;
    auto bitmap = [&fonts] {
        FontManager::GetInstance().LoadBitmapFont("HostileSmall" + std::to_string(++fonts),
                                                  "fonts/hostile_small.lua");
        return true;
    };
    Run({
        {"30 fonts over 2^29 positions",
         {{"fonts/hostile.lua", "FONTS = { default = " + Sparse(font) + " }"}},
         reset,
         {}},
        {"3000 fonts",
         {{"fonts/hostile.lua", "FONTS = { default = " + Dense(font, 3000) + " }"}},
         reset,
         {{"fonts/hostile.lua: FONTS.default has 3000 rows, more than 256: 2744 left out, past "
           "row 256",
           1}}},
        {"wrong types",
         {{"fonts/hostile.lua",
           "FONTS = { default = { { Name = 5 }, { Name = 'HostileFont', Face = 'DejaVu Sans', "
           "Height = '20px' } } }"}},
         reset,
         {{"fonts/hostile.lua: row 1: Name is not a string; the default is used", 1},
          {"fonts/hostile.lua: row 2: Height is not a number; the default is used", 1}}},
        {"a face name of 3 MB",
         {{"fonts/hostile.lua",
           "FONTS = { default = { { Name = 'HostileFont', Height = 20, "
           "Face = string.rep('x', 3 * 1024 * 1024) } } }"}},
         reset,
         {{"... (3145728 bytes)", 1}}},
        {"glyphs over 2^29 positions",
         {{"fonts/hostile_small.lua",
           "Img = 'fonts/small.png'\nFont = " + Sparse("{ Glyph = 'A', w = 4, h = 10 }")}},
         bitmap,
         {}},
        {"70000 glyphs",
         {{"fonts/hostile_small.lua",
           "Img = 'fonts/small.png'\nFont = " + Dense("{ Glyph = 'A', w = 4, h = 10 }", 70000)}},
         bitmap,
         {{"fonts/hostile_small.lua: Font has 70000 rows, more than 65536: 4464 left out, past "
           "row 65536",
           1}}},
    });
}

TEST_F(HostileTables, TheWordFilter) {
    auto swear = [] { return SwearFilter::GetInstance().Load("scripts/hostile_swear.lua"); };
    Run({
        {"words over 2^29 positions",
         {{"scripts/hostile_swear.lua", "Swear = " + Sparse("{ From = 'darn' }")}},
         swear,
         {}},
        {"3000 words",
         {{"scripts/hostile_swear.lua", "Swear = " + Dense("{ From = 'darn' }", 3000)}},
         swear,
         {{"hostile_swear.lua: Swear has", 0}}},
        {"words of the wrong type",
         {{"scripts/hostile_swear.lua", "Swear = { { From = 5 }, { From = { 'a', 5 } } }"}},
         swear,
         {{"scripts/hostile_swear.lua: row 1: From is not a string or a list of strings", 1},
          {"scripts/hostile_swear.lua: row 2: From holds a word that is not a string", 1}}},
    });
}

TEST_F(HostileTables, BootPagesSpritesAndScreens) {
    float stay = 0.0f, fade_out = 0.0f;
    int pages = -1;
    auto boot = [&] {
        BootLoader loader(true);
        loader.Load("distro/hostile.lua");
        pages = loader.GetPageCount();
        if (const BootLoader::Page* page = loader.GetPage(0)) {
            stay = page->stay;
            fade_out = page->fade_out;
        }
        return true;
    };
    auto sprites = [] {
        ui::SpriteSet::GetInstance()->Load("ui_img/hostile_sprites.lua", false);
        return true;
    };
    int panel = 0;
    // Each reading under a name of its own: a panel of a name already shown is not read again.
    auto menu = [&panel] {
        GetUIMan()->AddPanel("ui/oxr_menu.ui");
        ++panel;
        return true;
    };
    auto named = [&panel](const std::string& children) {
        return "Panel = { Name = 'HostileMenu" + std::to_string(panel) +
               "', Children = " + children + " }";
    };
    const std::string sprite =
        "{ Name = 'hostile_sprite', ImageFile = 'distro/studio.jpg', SpriteC = 1 }";
    Run({
        {"pages over 2^29 positions",
         {{"distro/hostile.lua", "Pages = " + Sparse("{ Image = 'distro/studio.jpg' }")}},
         boot,
         {{"distro/hostile.lua: Pages has 30 rows, more than 16: 14 left out, past row 32768", 1}}},
        {"pages of the wrong type and a fade-out of 1e30 seconds",
         {{"distro/hostile.lua",
           "Pages = { { Image = 'distro/studio.jpg', StayTime = 'long', FadeOut = 1e30 } }"}},
         boot,
         {{"distro/hostile.lua: row 1: StayTime is not a number; the default is used", 1},
          {"distro/hostile.lua: row 1: FadeOut is more than 30 seconds; the default is used", 1}}},
        {"sprites over 2^29 positions",
         {{"ui_img/hostile_sprites.lua", "Sprites = " + Sparse(sprite)}},
         sprites,
         {{"Duplicate sprite found hostile_sprite", 2},
          {"ui_img/hostile_sprites.lua: Duplicate sprite found hostile_sprite(distro/studio.jpg). "
           "Already exists as (distro/studio.jpg (29 times in all)",
           1}}},
    });
    EXPECT_EQ(pages, 1);
    EXPECT_FLOAT_EQ(stay, 3.0f);
    EXPECT_FLOAT_EQ(fade_out, 1.0f);

    // Written one at a time: each panel file names the panel it makes.
    Put("ui/oxr_menu.ui", named(Sparse("5")));
    Run({{"children over 2^29 positions",
          {},
          menu,
          {{"Unable to create child!", 2},
           {"ui/oxr_menu.ui: Unable to create child! (30 times in all)", 1}}}});
    Put("ui/oxr_menu.ui",
        named("{ { Type = 'dropdown', Name = 'd', Options = " + Sparse("'x'") +
              " }, { Type = 'graph', Name = 'g', Nodes = " + Sparse("1") +
              " }, { Type = 'polyline', Name = 'p', Points = " + Sparse("{ 0.5, 0.5 }") + " } }"));
    Run({{"options, nodes and points over 2^29 positions",
          {},
          menu,
          {{"ui/oxr_menu.ui: Nodes has a value past 65536; dropped", 2},
           {"ui/oxr_menu.ui: Points has a point past 65536; dropped", 1}}}});
}

TEST_F(HostileTables, PopupAnimationsLayoutsDifficultyAndCredits) {
    ui::UIWidget* panel = GetUIMan()->CreatePanel("HostilePopup");
    ASSERT_NE(panel, nullptr);
    gameflow::UIPopupAnimations animations;
    size_t movers = 0;
    auto play = [&](const char* animation) {
        return [&, animation] {
            if (!animations.LoadFile("infos/hostile_anim.lua")) return false;
            animations.Play(panel, animation, 0.0f, false, nullptr);
            movers = panel->GetMoverCount();
            return true;
        };
    };
    const std::string anim = "StartAnimations = { 'Huge', 5 }\nEndAnimations = { 'Huge' }\n";
    auto difficulty = [] {
        hom::HOMDifficulty table("infos/hostile_difficulty.lua");
        return true;
    };
    size_t lines = 0;
    auto credits = [&lines] {
        lines = oxr::OXRCreditsState::ReadLines("scripts/hostile_credits.lua").size();
        return true;
    };
    Run({
        {"steps over 2^29 positions",
         {{"infos/hostile_anim.lua",
           anim + "Huge = " + Sparse("{ To = { 0, 0 }, Duration = 0.1 }")}},
         play("Huge"),
         {{"infos/hostile_anim.lua: row 2: StartAnimations holds a name that is not a string; "
           "skipped",
           1}}},
    });
    EXPECT_GT(movers, 0u);
    EXPECT_LE(movers, 60u);
    Run({
        {"steps of the wrong type and out of range",
         {{"infos/hostile_anim.lua",
           anim + "Bad = { { Duration = 'slow' }, { Duration = 0/0 }, { Duration = -1e9 }, 7 }"}},
         play("Bad"),
         {{"infos/hostile_anim.lua (animation Bad): row 1: Duration is not a number; the default "
           "is used",
           1},
          {"infos/hostile_anim.lua (animation Bad): row 2: Duration is not a finite number; the "
           "default is used",
           1},
          {"infos/hostile_anim.lua (animation Bad): row 3: Duration is out of 0..10 seconds; the "
           "default is "
           "used",
           1},
          {"infos/hostile_anim.lua (animation Bad): row 4: is not a table", 1}}},
        {"5000 steps",
         {{"infos/hostile_anim.lua", anim + "Many = " + Dense("{ Duration = 0.1 }", 5000)}},
         play("Many"),
         {{"infos/hostile_anim.lua (animation Many): Many has 5000 rows, more than 4096: 904 left "
           "out, past row 4096",
           1}}},
        {"waypoints over 2^29 positions",
         {{"layouts/hostile.lua", "Waypoints = " + Sparse("{ Pos = { 0.5, 0.5 } }")}},
         [] {
             hom::HOMLayout layout(nullptr, false);
             return layout.Load("layouts/hostile.lua") && layout.GetWaypointCount() == 30;
         },
         {}},
        {"100000 waypoints",
         {{"layouts/hostile.lua", "Waypoints = " + Dense("{ Pos = { 0.5, 0.5 } }", 100000)}},
         [] {
             hom::HOMLayout layout(nullptr, false);
             layout.Load("layouts/hostile.lua");
             return layout.GetWaypointCount() == int(limits::kWaypoints);
         },
         {{"layouts/hostile.lua: Waypoints has 100000 rows, more than 65536: 34464 left out, "
           "past row 65536",
           1}}},
        {"difficulty of the wrong type",
         {{"infos/hostile_difficulty.lua",
           "Difficulty = { { Difficulty = 'easy', easy = 'many', hard = 1e300 } }"}},
         difficulty,
         {{"infos/hostile_difficulty.lua: row 1: easy is not a number; the default is used", 1},
          {"infos/hostile_difficulty.lua: row 1: hard is not a finite number; the default is "
           "used",
           1}}},
        {"difficulty over 2^29 positions",
         {{"infos/hostile_difficulty.lua",
           "Difficulty = " + Sparse("{ Difficulty = 'hard', hard = 1 }")}},
         difficulty,
         {}},
        {"credits over 2^29 positions",
         {{"scripts/hostile_credits.lua", "CREDITS = " + Sparse("'#Name'")}},
         credits,
         {{"scripts/hostile_credits.lua: row 2097152: is past the credits' 1048576 lines; "
           "dropped",
           1},
          {"is past the credits' 1048576 lines; dropped (9 times in all)", 1}}},
    });
    EXPECT_EQ(lines, size_t(limits::kCreditLines));
    Run({
        {"3000 credits",
         {{"scripts/hostile_credits.lua", "CREDITS = " + Dense("'Name'", 3000)}},
         credits,
         {{"hostile_credits.lua: CREDITS has", 0}}},
    });
    EXPECT_EQ(lines, 3000u);
}

// Steps each within their bound add up: 256 steps of 10 s would keep a popup animating (and
// refusing clicks) for 42 minutes. The whole is told with the file and the animation's name,
// the animation ends within its bound where the last step ends, and the popup's buttons answer.
TEST_F(HostileTables, APopupAnimationThatAddsUpEndsWithinItsBound) {
    ui::UIWidget* panel = GetUIMan()->CreatePanel("HostileLongPopup");
    ASSERT_NE(panel, nullptr);
    gameflow::UIPopupAnimations animations;
    const std::string anim = "StartAnimations = { 'Long' }\nEndAnimations = { 'Long' }\n";
    Run({
        {"256 steps of 10 s with fades",
         {{"infos/hostile_anim.lua",
           anim + "Long = " +
               Dense("{ From = { 0.5, 0.5 }, To = { 0.25, 0.125 }, XFade = { 0, 1 }, "
                     "Duration = 10 }",
                     256)}},
         [&] {
             if (!animations.LoadFile("infos/hostile_anim.lua")) return false;
             animations.Play(panel, "Long", 0.0f, false, nullptr);
             return panel->GetMoverCount() > 0;
         },
         {{"infos/hostile_anim.lua (animation Long): takes 5146 s in all; it is cut to 4 s", 1}}},
    });
    const float step = 1.0f / 60.0f;
    int frames = 0;
    while (panel->HasMovers() && frames < 100000) {
        panel->Tick(step);
        ++frames;
    }
    EXPECT_LE(float(frames) * step, 4.5f);
    EXPECT_NEAR(panel->GetPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(panel->GetPosition().y, 0.125f, 1e-4f);
}

// The game started on a menu whose children stand at 1, 2, 4 ... 2^29 and popup animations of
// that length: it starts, the quit popup plays its animation, and the game ends normally, with
// a few lines of log where it wrote gigabytes (or died of std::bad_alloc).
TEST(HostileMenu, TheGameStartsShowsItsPopupAndQuitsWithASmallLog) {
    ShellEnvironment env;
    env.CopyBuiltData();
    const std::string data = env.DataFolder();
    fs::create_directories(data + "/ui");
    fs::create_directories(data + "/infos");
    const std::string menu = vt_test::ReadFile(VT_SOURCE_DIR "/data/ui/oxr_menu.ui");
    ASSERT_FALSE(menu.empty());
    // The real menu's children at 1, 2, 4 and 8, then rows that are no widgets at 16 ... 2^29,
    // set from the top down.
    ASSERT_TRUE(vt_test::WriteFile(data + "/ui/oxr_menu.ui",
                                   menu + "\ndo local real, c = Panel.Children, {}\n"
                                          "for k = 29, 0, -1 do c[2^k] = real[k + 1] or 5 end\n"
                                          "Panel.Children = c end\n"));
    ASSERT_TRUE(vt_test::WriteFile(data + "/infos/popup_anim.lua",
                                   "StartAnimations = { 'Huge' }\nEndAnimations = { 'Huge' }\n"
                                   "Huge = " +
                                       Sparse("{ To = { 0, 0 }, Duration = 0.05 }") + "\n"));
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(true);
    struct Reset {
        ~Reset() { vfs::FileSystem::GetInstance().SetLooseFilesFirst(false); }
    } reset;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(run.Frame());
    run.Close();  // the quit popup opens with its animation
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
    int children = 0;
    for (const std::string& line : env.LogLines())
        children += line.find("Unable to create child!") != std::string::npos;
    EXPECT_LE(children, 3);
    EXPECT_LT(fs::file_size(env.LogPath()), 1024u * 1024u);
}

}  // namespace
