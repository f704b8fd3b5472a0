// Hostile data files in the running game, put into the archive it mounts: popup animations whose
// steps add up to 42 minutes, story links that loop or name no page, a room whose layers hold
// values of every wrong type. Each is told in one line naming the file (and the animation, row
// and field), and the game goes on: the first start's box answers, the opening story ends in the
// shop, the room's mode plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/vfs.h"
#include "game/modes/rooms/oxr_minigame_rm_state.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_cutscene_state.h"
#include "gameflow/cutscene.h"
#include "gameflow/ui_popup.h"
#include "hom/items/hom_item.h"
#include "support/archive_files.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

int Lines(const std::vector<std::string>& log, const std::string& text) {
    int n = 0;
    for (const std::string& line : log) n += line.find(text) != std::string::npos;
    return n;
}

// A list of `n` copies of `row`.
std::string Rows(const std::string& row, int n) {
    std::string s = "{\n";
    for (int i = 0; i < n; ++i) s += "   " + row + ",\n";
    return s + "}\n";
}

class HostileGameStart : public harness::ProgramFrames {
protected:
    void Start(const Files& files) {
        ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, files));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    static bool Shown(const std::string& popup, bool shown = true) {
        return gamekit::PopupShown(popup, shown);
    }
    // The first start's box: a name typed and Return.
    void MakeProfile() {
        ASSERT_TRUE(RunUntil([] { return Shown("createprofile"); }));
        ASSERT_NO_FATAL_FAILURE(Type("Ann1"));
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_RETURN, SDLK_RETURN, 0));
    }
};

// 256 steps of 10 s and a fade each: 5,120 s of the first start's "New player" box, which takes
// no click while it moves. The whole is cut to 4 s, told once with the file and the animation's
// name; the box opens and closes within its bound and the menu answers.
TEST_F(HostileGameStart, PopupStepsThatAddUpToFortyMinutesEndWithinFourSeconds) {
    const std::string steps =
        Rows("{ From = { 0, -1 }, To = { 0, 0 }, XFade = { 0, 1 }, Duration = 10 }", 256);
    ASSERT_NO_FATAL_FAILURE(Start({{"infos/popup_anim.lua",
                                    "StartAnimations = { 'Long' }\nEndAnimations = { 'Long' }\n"
                                    "Long = " +
                                        steps}}));
    const int frames_per_bound = int(4.0 / harness::ShellEnvironment::kStep) + 30;
    ASSERT_TRUE(RunUntil([] { return Shown("createprofile"); }, frames_per_bound));
    ASSERT_NO_FATAL_FAILURE(MakeProfile());
    ASSERT_TRUE(RunUntil([] { return Shown("createprofile", false); }, frames_per_bound));
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return Shown("yesno"); }, frames_per_bound));
    EXPECT_EQ(Lines(env_.LogLines(),
                    "infos/popup_anim.lua (animation Long): takes 5146 s in "
                    "all; it is cut to 4 s"),
              1);
}

// The opening story's pages: the second and third link to each other (a story without end, a
// click at a time), the last names a page that does not exist and the first's Prev names none.
// Each link is told with file, row and field; the story ends after its second page, in the shop.
TEST_F(HostileGameStart, StoryLinksThatLoopOrNameNoPageEndTheStory) {
    auto page = [](int n, const std::string& next, const std::string& prev) {
        const std::string name = "THEME_A_00" + std::to_string(n);
        return "{ Name = '" + name + "', Title = '" + name + "_TITLE', Text = '" + name +
               "_TXT', BGScene = 'story/theme_a_000.jpg', PanDuration = 1, Next = '" + next +
               "', Prev = '" + prev + "' },\n";
    };
    ASSERT_NO_FATAL_FAILURE(
        Start({{"infos/cutscene.lua", "cutscene = {\n" + page(0, "THEME_A_001", "NOWHERE") +
                                          page(1, "THEME_A_002", "THEME_A_000") +
                                          page(2, "THEME_A_001", "THEME_A_001") +
                                          page(3, "NOWHERE", "THEME_A_002") + "}\n"}}));
    ASSERT_NO_FATAL_FAILURE(MakeProfile());
    ASSERT_TRUE(RunUntil([] { return Shown("createprofile", false); }));
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return Shown("yesno"); }));
    ClickAt("YesWidget");
    ASSERT_TRUE(WaitForState("story"));
    // The pages shown, in order, each once; a click at a time until the story ends.
    std::vector<std::string> shown;
    for (int clicks = 0; Flow()->GetCurrentStateName() == "story" && clicks < 20; ++clicks) {
        ASSERT_TRUE(RunUntil([] { return !oxr::GetCutSceneState()->GetCutscene()->HasEffect(); }));
        const gameflow::Cutscene::Scene* scene =
            oxr::GetCutSceneState()->GetCutscene()->GetCurrentScene();
        if (scene && (shown.empty() || shown.back() != scene->name)) shown.push_back(scene->name);
        ClickAt("btn_right", 0);
        ASSERT_TRUE(RunFrames(10));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"THEME_A_000", "THEME_A_001"}));
    ASSERT_TRUE(WaitForState("shop"));
    const std::vector<std::string>& log = env_.LogLines();
    EXPECT_EQ(Lines(log, "infos/cutscene.lua: row 1: Prev names no page; dropped"), 1);
    EXPECT_EQ(Lines(log,
                    "infos/cutscene.lua: row 2: Next closes a story cycle; the story ends at "
                    "this page"),
              1);
    EXPECT_EQ(Lines(log, "infos/cutscene.lua: row 4: Next names no page; the story ends here"), 1);
}

// A room whose layers hold values of every wrong type, a layer that is a string, a NaN and a
// value past the integer range: each told with file, row and field; the layers that are
// tables are made with the defaults, and the room's mode plays. The developer's profile reads
// the data folder's loose room over the archive's.
class HostileRoom : public gamekit::GameKit {
protected:
    void TearDown() override {
        vfs::FileSystem::GetInstance().SetLooseFilesFirst(false);
        GameKit::TearDown();
    }
};

TEST_F(HostileRoom, LayersOfTheWrongTypeAreToldAndTheModePlays) {
    ASSERT_NO_FATAL_FAILURE(
        gamekit::NewPlayer("", gamekit::PlayerSteps().Developer().Timed().Tutorials(false)));
    const std::string good =
        "{ Name = 'background', Image = 'market/background.jpg', X = 0, Y = 0, Width = 1024, "
        "Height = 768, LayerID = 100 },\n"
        "{ Name = 'item_teapot', Image = 'market/teapot.png', X = 426, Y = 345, Width = 71, "
        "Height = 60, LayerID = 34 },\n";
    const std::string hostile =
        "{ Name = 'deco_a', Image = 'market/vase.png', X = 'left', Y = 1e300, Width = {}, "
        "Height = 68, LayerID = 0/0 },\n"
        "'a layer that is a string',\n"
        "{ Name = 'deco_b', Image = 5, X = 10, "
        "Y = coroutine and coroutine.create(function() end) or function() end, Width = 10, "
        "Height = function() end, LayerID = 3 },\n";
    const std::string data = Env().DataFolder();
    fs::create_directories(data + "/rooms/market");
    ASSERT_TRUE(vt_test::WriteFile(data + "/rooms/market/market.lua",
                                   "Layers = {\n" + good + hostile + "}\n"));
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(true);
    ASSERT_NO_FATAL_FAILURE(EnterMode("Market", 0, "minigame_rm"));
    ASSERT_TRUE(RunFrames(30));
    ASSERT_EQ(Flow()->GetCurrentStateName(), "minigame_rm");
    hom::HOMRoom* room = oxr::GetStateMinigameRM()->GetRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetItems().Count(), 4);
    const std::string file = "rooms/market/market.lua: ";
    for (const char* line :
         {"row 3: X is not a number", "row 3: Y is out of the integer range",
          "row 3: Width is not a number", "row 3: LayerID is not a finite number",
          "row 4: is not a table; skipped", "row 5: Image is not a string",
          "row 5: Height is not a number", "row 5: Y is not a number"})
        EXPECT_EQ(Lines(LogLines(), file + line), 1) << line;
}

}  // namespace
