// A new player's first visit in the real program, driven by window events only: the profile
// typed in, the play mode, the opening story paged through, the shop's introduction, the
// tutorial question and its hints in order. The save file read back by offset holds every
// step, and after a restart none of them comes back.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "game/data/oxr_save.h"
#include "game/services/oxr_ingame_cutscene.h"
#include "game/services/oxr_tutorial.h"
#include "game/states/oxr_cutscene_state.h"
#include "gameflow/ui_popup.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"

namespace {

namespace save = oxr::save;
using oxr::OXRTutorial;

using gamekit::Popups;
std::string Text(const char* widget) { return gamekit::WidgetText(widget); }
std::string Lang(const std::string& key) { return gamekit::LangText(key); }

// Script integer i of profile 0 in the save file.
int SavedInt(const std::string& file, int i) { return gamekit::SaveInt(file, i); }

class FirstVisit : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    // The story state's page, or the one about to show.
    static std::string Page() {
        const gameflow::Cutscene* c = oxr::GetCutSceneState()->GetCutscene();
        if (!c) return "";
        if (c->GetPendingScene()) return c->GetPendingScene()->name;
        return c->GetCurrentScene() ? c->GetCurrentScene()->name : "";
    }
    // Next on the story panel once the page has settled, until the page changes.
    bool NextStoryPage() {
        const std::string now = Page();
        if (!RunUntil([] { return !oxr::GetCutSceneState()->GetCutscene()->HasEffect(); }))
            return false;
        ClickAt("btn_right", 0);
        return RunUntil([&] { return Page() != now || Flow()->GetCurrentStateName() != "story"; });
    }
    static std::string StoryText() {
        gameflow::UIPopup* p = Popups()->FindPopup(oxr::OXRIngameCutscene::kPopup, false);
        ui::UIWidget* w = p ? p->GetPanel()->GetWidgetByName("TextContent") : nullptr;
        return w ? w->GetText() : "<missing>";
    }
    static std::string BoxText() {
        ui::UIWidget* w =
            GetUIMan()->GetPanel(OXRTutorial::kPanel)->GetWidgetByName("tutorial_text");
        return w ? w->GetText() : "<missing>";
    }
};

TEST_F(FirstVisit, ANewPlayerMeetsEachStoryAndHintOnceInOrder) {
    // The player, typed in, and the play mode.
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann1"));
    ClickAt("PLAY");
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    ClickAt("YesWidget");

    // The opening story, page by page, ends in the shop.
    ASSERT_TRUE(WaitForState("story"));
    EXPECT_EQ(Page(), "THEME_A_000");
    EXPECT_EQ(oxr::GetInt(save::kOpeningStoryShown), 1);
    EXPECT_EQ(oxr::GetInt(save::kTutorials), -1);
    for (const char* next : {"THEME_A_001", "THEME_A_002"}) {
        ASSERT_TRUE(NextStoryPage());
        EXPECT_EQ(Page(), next);
    }
    ASSERT_TRUE(NextStoryPage());
    ASSERT_TRUE(WaitForState("shop"));

    // The shop's introduction, clicked through.
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("cutscene_ui"); }));
    EXPECT_FALSE(gamekit::PopupShown("yesno"));  // the question waits for the story
    for (const char* page : {"SHOP_INTRO_001_TXT", "SHOP_INTRO_002_TXT", "SHOP_INTRO_003_TXT"}) {
        EXPECT_EQ(StoryText(), Lang(page));
        ClickAt(512, 384, 3);
    }
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("cutscene_ui", false); }));

    // Then the question, and with tutorials on the play button's hint.
    ASSERT_TRUE(RunUntil([] { return gamekit::PopupShown("yesno"); }));
    EXPECT_EQ(Text("YesNoText"), Lang("START_TUTORIAL_TXT"));
    ClickAt("YesWidget");
    OXRTutorial& tutorial = OXRTutorial::GetInstance();
    ASSERT_TRUE(RunUntil([&] { return tutorial.GetBoxState() == OXRTutorial::kShown; }));
    EXPECT_EQ(BoxText(), Lang("TUTORIAL_MAP_PLAY_BUTTON"));
    EXPECT_TRUE(tutorial.IsArrowShown());
    // The player earns a little: the buy button's hint follows the play button's.
    ASSERT_TRUE(GetConsole().Command("SetInt(431, 150)") > 0);
    ASSERT_TRUE(RunUntil([] { return oxr::GetInt(save::ShopTutorialStep(2)) == 1; }));
    ClickAt(300, 600, 0);  // a click in the shop sends the first hint away
    ASSERT_TRUE(RunUntil([&] { return tutorial.GetBoxState() != OXRTutorial::kShown; }));
    ASSERT_TRUE(RunUntil([&] { return tutorial.GetBoxState() == OXRTutorial::kShown; }));
    EXPECT_NE(BoxText().find("150"), std::string::npos) << BoxText();
    // Leaving for the map closes the shop's tutorial.
    ClickAt("ToMap");
    ASSERT_TRUE(WaitForState("map"));

    StopProgram();
    const std::string file = vt_test::ReadFile(env_.SavePath());
    ASSERT_EQ(file.size(), 285542u);
    EXPECT_EQ(SavedInt(file, save::kPlayMode), 2);
    EXPECT_EQ(SavedInt(file, save::kOpeningStoryShown), 1);
    EXPECT_EQ(SavedInt(file, save::kShopIntroStarted), 1);
    EXPECT_EQ(SavedInt(file, save::kTutorials), 1);
    for (int step = 525; step <= 530; ++step) EXPECT_EQ(SavedInt(file, step), 1) << step;
    const oxr::OXRStoryPage* intro =
        oxr::OXRIngameCutsceneData::GetInstance().Find("shop_intro_001");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(SavedInt(file, save::StorySeen(intro->index)), 1);

    // After a restart the player goes straight to the shop, and nothing is told again.
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(Text("PlayerName"), "Ann1");
    ClickAt("PLAY");
    ASSERT_TRUE(WaitForState("shop"));
    ASSERT_TRUE(RunFrames(90));
    EXPECT_EQ(Flow()->GetCurrentStateName(), "shop");
    EXPECT_EQ(Popups()->GetVisibleCount(), 0);
    EXPECT_EQ(OXRTutorial::GetInstance().GetBoxState(), OXRTutorial::kHidden);
}

}  // namespace
