// The demo chapter played through in the real program, headless, from PLAY on the main menu to
// the credits, by clicks on the fixed frame step with the generator seeded: the opening story,
// Mira's list over the kitchen (readable names, the gain-item prompt), the broken cellar key
// (the pantry key opens the chest, the two halves make the key, the key opens the hatch), the
// pause popup and the way back to the menu and into the chapter again, the study, the dim cellar
// with its crab (a dialog and a story), the lamp room with its sea and gulls, every puzzle, the
// lamp lit, the boat's return (a cutscene in the room), the closing story and the credits. Every
// room is compared with its reference picture.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "core/random.h"
#include "gameflow/cutscene.h"
#include "gameflow/ui_popup.h"
#include "hom/cursor/hom_held_item.h"
#include "hom/items/hom_item_critter.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "hom/popups/hom_scene_popups.h"
#include "minigames/hidden_object/hom_minigame_ho.h"
#include "shell/console.h"
#include "showcase/chapter/chapter_walk.h"
#include "support/puzzles/combination_play.h"
#include "support/puzzles/drop_play.h"
#include "support/puzzles/jigsaw_play.h"
#include "support/puzzles/pairs_play.h"
#include "support/puzzles/selection_play.h"
#include "support/puzzles/slider_play.h"
#include "support/puzzles/swap_play.h"
#include "support/puzzles/tripeaks_play.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_list_widget.h"

namespace {

using chaptertest::Solver;

// The puzzle families' solvers, by record; a family not built has none (its win's list runs
// instead, and the walk records it as skipped).
Solver For(const std::string& record) {
    if (record == "chart_shelf") return &puzzleplay::SolveSwap;
    if (record == "lamp_lock") return &puzzleplay::SolveCombination;
    if (record == "torn_map") return &puzzleplay::SolveJigsaw;
    if (record == "lens_polish") return &puzzleplay::SolvePairs;
    if (record == "flag_colours") return &puzzleplay::SolveDrop;
    if (record == "knot_board") return &puzzleplay::SolveSelection;
    if (record == "signal_lamps") return &puzzleplay::SolveSimonSays;
    if (record == "window_slide" || record == "net_rows") return &puzzleplay::SolveSlide;
    if (record == "harbour_cards") return &puzzleplay::SolveTripeaks;
    return nullptr;
}

class ChapterWalkthrough : public chaptertest::ChapterWalk {
protected:
    // Finds every entry of Mira's list by clicking its thing in the kitchen.
    void FindTheList() {
        for (int round = 0; round < 60 && Minigame(); ++round) {
            const std::string next = harness::NextToFind();
            if (next.empty()) break;
            ClickItem(next);
            ASSERT_TRUE(RunUntil([&] { return !Busy(); }, 120)) << next;
            ASSERT_TRUE(RunFrames(5));
        }
    }
    // The gain-item prompt shows `item`; its OK closes it.
    void AcceptGain(const std::string& text) {
        hom::HOMGainItemPrompt& prompt = hom::HOMGainItemPrompt::Get();
        ASSERT_TRUE(
            RunUntil([&] { return prompt.GetPanel() && prompt.GetPanel()->GetIsVisible(); }, 200));
        ASSERT_TRUE(RunFrames(40));
        EXPECT_EQ(prompt.GetText()->GetText(), text);
        ClickAt("PromptOK", 0);
        ASSERT_TRUE(RunUntil([&] { return !prompt.GetPanel()->GetIsVisible(); }, 200));
    }
};

TEST_F(ChapterWalkthrough, FromPlayToTheCredits) {
    std::srand(37);
    StartProgram();
    // The rooms' ambient sounds draw from rand at times drawn from this generator.
    util::MersenneTwister::GetInstance().Seed(37);
    GameRMS* rms = GetRMS();
    ASSERT_NE(rms, nullptr);
    if (!rms->ProfileValid()) {
        ASSERT_TRUE(rms->AddProfile("Mira", "english", "Veltrassa"));
    }
    gameflow::UIPopupManager::GetInstance()->HidePopup("CreateProfile");
    ASSERT_TRUE(RunFrames(30));

    // PLAY: the kitchen, and the chapter's story told once.
    ClickAt("PLAY", 0);
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    EXPECT_TRUE(env_.LogHas("Chapter starts in keeper_kitchen"));
    ASSERT_TRUE(RunUntil([] { return hom::HOMStoryPopup::GetCutscene() != nullptr; }, 60));
    gameflow::Cutscene* story = hom::HOMStoryPopup::GetCutscene();
    ASSERT_TRUE(RunUntil([&] { return story->GetCurrentScene() && !story->HasEffect(); }));
    EXPECT_EQ(story->GetCurrentScene()->name, "keeper_intro");
    ASSERT_TRUE(RunFrames(20));
    Reference("chapter_story.png");
    ASSERT_TRUE(PageThroughPopup());
    EXPECT_TRUE(env_.LogHas("Room message: MSG_CHAPTER_TASK"));
    Move(1000, 700);
    ASSERT_TRUE(RunFrames(20));
    Reference("chapter_kitchen.png");
    // The pantry key sparkles until it is taken.
    hom::HOMRoom* kitchen = Room();
    EXPECT_TRUE(kitchen->FindItem("pantry_key")->GetSparkle());

    // Mira's list: readable names, found by clicks; the shaft of the key comes with the prompt.
    ClickItem("mira_note");
    ASSERT_TRUE(
        RunUntil([] { return Minigame() && Minigame()->GetName() == "keeper_clutter"; }, 30));
    ASSERT_TRUE(RunFrames(30));
    auto* list = dynamic_cast<ui::UIListWidget*>(GetUIMan()->GetWidget("ho_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetItemC(), 0);
    for (int r = 0; r < list->GetItemC(); ++r) {
        const std::string row = list->GetItemText(r, 0);
        EXPECT_EQ(row.find('_'), std::string::npos) << row;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(row[0]))) << row;
    }
    // The hint button: a thing still to find sparkles.
    ClickAt("minigame_hint", 20);
    EXPECT_EQ(Minigame() ? Minigame()->GetName() : "", "keeper_clutter");  // still searching
    Reference("chapter_list.png");
    FindTheList();
    AcceptGain("The shaft of a broken key");
    ASSERT_TRUE(RunUntil([] { return !Popups().HasActiveState(); }, 200));
    EXPECT_EQ(Quantity("key_shaft"), 1);
    EXPECT_TRUE(env_.LogHas("Room message: MSG_CLUTTER_DONE"));

    // The pantry key; the chest up close, then opened with the key: the head of the key.
    Take("pantry_key");
    // (a click beside the close look closes it)
    SolvePuzzle("sea_chest", "chest_closeup", [this](harness::ProgramFrames&, const std::string&) {
        EXPECT_TRUE(RunFrames(40));  // zoomed in
        ClickAt(60, 80, 0);
        return true;
    });
    UseOn("pantry_key", "sea_chest");
    ASSERT_TRUE(RunUntil([] { return Quantity("key_head") == 1; }, 60));
    ASSERT_TRUE(RunFrames(80));
    // The chest stays, its close look with it.
    EXPECT_TRUE(kitchen->FindItem("sea_chest")->IsVisible());

    // The two halves make the cellar key; the key opens the hatch.
    HoldFromInventory("key_head");
    HoldFromInventory("key_shaft", false);
    EXPECT_TRUE(env_.LogHas("Combined key_head with key_shaft into cellar_key"));
    EXPECT_EQ(Quantity("cellar_key"), 1);
    EXPECT_EQ(Quantity("key_head"), 0);
    ClickItem("cellar_hatch");
    EXPECT_TRUE(env_.LogHas("Room message: MSG_HATCH_LOCKED"));
    UseOn("cellar_key", "cellar_hatch");
    ASSERT_TRUE(RunFrames(70));
    EXPECT_TRUE(kitchen->FindItem("hatch_open")->IsVisible());
    EXPECT_EQ(Quantity("cellar_key"), 0);

    // The oil and the first matches; the cards open the study door.
    Take("oil_can");
    Take("matches");
    ClickItem("study_door");
    EXPECT_TRUE(env_.LogHas("Room message: MSG_STUDY_DOOR_STUCK"));
    SolvePuzzle("card_deck", "harbour_cards", For("harbour_cards"));
    EXPECT_TRUE(kitchen->FindItem("study_door_open")->IsVisible());

    // The in-game panel's menu button pauses; the pause popup's menu button goes back to the
    // main menu, and PLAY comes back to the kitchen as it was left, without the story.
    ClickAt("MenuButton", 0);
    ASSERT_TRUE(RunUntil([] { return GetUIMan()->GetPanel("Pause")->GetIsVisible(); }, 60));
    ASSERT_TRUE(RunFrames(30));
    ClickAt("PauseMenu", 0);
    ASSERT_TRUE(RunUntil([] {
        return Flow()->GetCurrentStateName() == "MainMenu" && !Flow()->GetTransitions().IsRunning();
    }));
    EXPECT_FALSE(GetUIMan()->GetPanel("GameUI")->GetIsVisible());
    env_.ClearLog();
    ClickAt("PLAY", 0);
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    EXPECT_TRUE(env_.LogHas("Chapter starts in keeper_kitchen (continued)"));
    ASSERT_TRUE(RunFrames(10));
    EXPECT_FALSE(Popups().HasActiveState());
    EXPECT_TRUE(Room()->FindItem("hatch_open")->IsVisible());
    EXPECT_FALSE(Room()->FindItem("pantry_key")->IsVisible());
    EXPECT_EQ(Quantity("oil_can"), 1);

    // The study: the charts open the tower door, the map shows the brass key.
    ClickItem("study_door_open");
    ASSERT_TRUE(ArriveIn("keeper_study"));
    Move(1000, 700);
    ASSERT_TRUE(RunFrames(20));
    Reference("chapter_study.png");
    Take("matches", 2);
    ClickItem("tower_door");
    EXPECT_TRUE(env_.LogHas("Room message: MSG_TOWER_LOCKED"));
    SolvePuzzle("sea_chart", "chart_shelf", For("chart_shelf"));
    EXPECT_TRUE(Room()->FindItem("tower_way")->IsVisible());
    // The charts give a lens, with the prompt (nothing in the room takes a click meanwhile).
    AcceptGain("A polished lens from the lamp's ring");
    SolvePuzzle("torn_map", "torn_map", For("torn_map"));
    SolvePuzzle("study_window", "window_slide", For("window_slide"));
    Take("brass_key");

    // Down to the cellar: dim but readable, a crab that scuttles, one that talks.
    ClickItem("kitchen_door");
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    ClickItem("hatch_open");
    ASSERT_TRUE(ArriveIn("keeper_cellar"));
    Move(500, 300);
    ASSERT_TRUE(RunFrames(20));
    Reference("chapter_cellar.png");
    auto* scuttler = dynamic_cast<hom::HOMItemCritter*>(Room()->FindItem("scuttler"));
    ASSERT_NE(scuttler, nullptr);
    EXPECT_NE(scuttler->GetCritter(), nullptr);
    ClickItem("crab");
    ASSERT_TRUE(RunUntil([] { return Popups().HasActiveState(); }, 30));
    ASSERT_TRUE(RunFrames(40));
    ClickAt("DialogOption2", 0);
    ASSERT_TRUE(PageThroughPopup(2400));
    Take("wick");
    Take("matches", 3);
    UseOn("brass_key", "cellar_door");
    ASSERT_TRUE(RunFrames(70));
    SolvePuzzle("fishing_net", "net_rows", For("net_rows"));
    SolvePuzzle("knot_board", "knot_board", For("knot_board"));
    SolvePuzzle("flag_locker", "flag_colours", For("flag_colours"));

    // Up through the kitchen and the study to the lamp room.
    ClickItem("cellar_stairs");
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    ClickItem("study_door_open");
    ASSERT_TRUE(ArriveIn("keeper_study"));
    ClickItem("tower_way");
    ASSERT_TRUE(ArriveIn("lamp_room"));
    Move(900, 150);
    ASSERT_TRUE(RunFrames(60));
    EXPECT_NE(Room()->FindItem("gulls"), nullptr);
    EXPECT_NE(Room()->FindItem("sea"), nullptr);
    Reference("chapter_lamp_room.png");
    EXPECT_FALSE(Room()->FindItem("signal_panel")->IsVisible());
    SolvePuzzle("lamp_hatch", "lamp_lock", For("lamp_lock"));
    ASSERT_TRUE(RunUntil([] { return !Busy(); }, 600));
    EXPECT_FALSE(Room()->FindItem("lamp_hatch")->IsVisible());
    SolvePuzzle("lens_rack", "lens_polish", For("lens_polish"));

    // Wick, oil, flame, each on the lamp the step before left: the lamp burns and the signal
    // lamps show.
    UseOn("wick", "great_lamp");
    UseOn("oil_can", "great_lamp_wicked");
    UseOn("matches", "great_lamp_filled");
    ASSERT_TRUE(RunFrames(10));
    EXPECT_TRUE(Room()->FindItem("great_lamp")->GetGlow());
    // What lit the lamp is used up.
    EXPECT_EQ(Quantity("wick"), 0);
    EXPECT_EQ(Quantity("oil_can"), 0);
    EXPECT_EQ(Quantity("matches"), 0);
    EXPECT_TRUE(Room()->FindItem("great_lamp_lit")->IsVisible());
    ASSERT_TRUE(Room()->FindItem("signal_panel")->IsVisible());
    ASSERT_TRUE(RunFrames(30));
    Reference("chapter_lamp_lit.png");

    // The signals answered: the boat comes home in the room, the tale ends, the credits roll.
    SolvePuzzle("signal_panel", "signal_lamps", For("signal_lamps"));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_SIGNALS_DONE"));
    ASSERT_TRUE(RunUntil([] { return hom::HOMStoryPopup::GetCutscene() != nullptr; }, 900));
    ASSERT_TRUE(PageThroughPopup(2400));
    ASSERT_TRUE(RunUntil([] {
        return Flow()->GetCurrentStateName() == "credits" && !Flow()->GetTransitions().IsRunning();
    }));
    EXPECT_TRUE(env_.LogHas("Chapter complete"));
    // The progress is forgotten: the next PLAY starts afresh.
    EXPECT_TRUE(hom::GetInventory()->GetEntries().empty());
    ASSERT_TRUE(RunFrames(60));
    Reference("chapter_credits.png");
    // Back from the credits of the tale: the main menu, no settings over it.
    ClickAt("ReturnWidget", 0);
    ASSERT_TRUE(RunUntil([] {
        return Flow()->GetCurrentStateName() == "MainMenu" && !Flow()->GetTransitions().IsRunning();
    }));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_FALSE(GetUIMan()->GetPanel("Settings")->GetIsVisible());
    // No win logged a failed minigame start, and no line of the whole play is an error.
    EXPECT_FALSE(env_.LogHas("Start minigame failed"));
    EXPECT_FALSE(env_.LogHas("Could not find minigame data"));
    for (const std::string& line : env_.LogLines())
        EXPECT_EQ(line.find("[MSG_ERROR]"), std::string::npos) << line;
    // Every puzzle of the chapter was played to its win.
    EXPECT_EQ(skipped_, std::vector<std::string>{});
    EXPECT_EQ(solved_.size(), 11u);  // ten puzzles and the chest's close look
}

}  // namespace
